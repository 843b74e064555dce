/*
 * Turns a drag of a finger or pointer into two rig axis values, as a joystick measured from the
 * stick's center or as a touchpad measured from frame to frame. update() picks the owner of the
 * stick, follows its position, computes value_ and sends it through apply(). release() drops the
 * owner and takes the axis overrides off again, also when the widget stops being usable. A value
 * given to press() stays until another press() or a release().
 */
#include "platform/input/TouchStick.h"

#include <cmath>

#include "platform/services/Input.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetLayout.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(TouchStick)

void TouchStick::reflect(TypeBuilder<TouchStick>& t) {
  t.field("horizontalAxisName", &TouchStick::horizontalAxisName);
  t.field("verticalAxisName", &TouchStick::verticalAxisName);
  t.field("center", &TouchStick::center);
  t.field("radius", &TouchStick::radius);
  t.field("touchpad", &TouchStick::touchpad);
  t.field("deadZone", &TouchStick::deadZone);
  t.field("sensitivity", &TouchStick::sensitivity);
  t.field("anchored", &TouchStick::anchored);
  t.field("anchor", &TouchStick::anchor);
  t.readOnly<bool>("held", [](const TouchStick& s) { return s.held(); });
  t.readOnly<Vector2>("value", [](const TouchStick& s) { return s.value(); });
  t.op("Press", &TouchStick::press);
  t.op("Release", &TouchStick::release);
}

namespace {

// One axis of a joystick through a dead zone: 0 inside it, then 0..1 over the rest.
float beyondDeadZone(float v, float zone) {
  if (zone <= 0) return v;
  // Also keeps the division below from meeting a zero divisor at a zone of 1.
  if (zone >= 1) return 0;
  const float a = std::fabs(v);
  if (a <= zone) return 0;
  // Rescaling avoids a jump at the zone's edge: with zone 0.2, -0.6 becomes -(0.4 / 0.8) = -0.5.
  return std::copysign((a - zone) / (1 - zone), v);
}

ScreenRect circleOnScreen(const TouchStick& s) {
  WidgetRect r;
  r.x = s.center.x - s.radius;
  r.y = s.center.y - s.radius;
  r.width = r.height = 2 * s.radius;
  r.anchor = s.anchor;
  return WidgetLayout::onScreen(s, r);
}

}  // namespace

Vector2 TouchStick::screenCenter() const {
  if (!anchored) return center;
  const ScreenRect r = circleOnScreen(*this);
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

float TouchStick::screenRadius() const { return anchored ? circleOnScreen(*this).width * 0.5f : radius; }

bool TouchStick::inside(Vector2 p) const {
  const float r = screenRadius();
  return (p - screenCenter()).sqrMagnitude() <= r * r;
}

void TouchStick::apply() {
  Input& in = engine().input();
  // An axis with an empty name is left alone, so a stick can drive just one.
  if (!horizontalAxisName.empty()) in.setRigAxisOverride(horizontalAxisName, value_.x);
  if (!verticalAxisName.empty()) in.setRigAxisOverride(verticalAxisName, value_.y);
}

void TouchStick::press(Vector2 value) {
  // Dropping the owner keeps the next update() from overwriting the given value with a finger's
  // position.
  finger_ = -1;
  pointer_ = false;
  held_ = true;
  value_ = value;
  apply();
}

void TouchStick::release() {
  // update() calls this on every frame the stick is unusable; without the check it would clear the
  // named axes each time, though this stick holds nothing.
  if (!held_) return;
  held_ = false;
  finger_ = -1;
  pointer_ = false;
  value_ = Vector2();
  Input& in = engine().input();
  if (!horizontalAxisName.empty()) in.clearRigAxisOverride(horizontalAxisName);
  if (!verticalAxisName.empty()) in.clearRigAxisOverride(verticalAxisName);
}

void TouchStick::update() {
  if (!widgetUsable(*this) || !widgetReceivesTouches(gameObject())) {
    release();
    waking_ = true;
    return;
  }
  // The first frame it can be used, a finger already resting on it counts as well as one
  // that comes down now: it may have been put there while the stick was hidden or dimmed.
  const bool waking = waking_;
  waking_ = false;
  const Input& in = engine().input();
  bool tracking = false;
  Vector2 at;
  if (finger_ >= 0) {
    const Touch* t = in.touchById(finger_);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
      release();
      return;
    }
    tracking = true;
    at = t->position;
  } else if (pointer_) {
    if (!in.pointerHeld()) {
      release();
      return;
    }
    tracking = true;
    at = in.pointerPosition();
  } else if (!held_) {
    for (const Touch& t : in.touches())
      if ((t.phase == TouchPhase::Began || (waking && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)) &&
          inside(t.position)) {
        finger_ = t.fingerId;
        at = t.position;
        break;
      }
    // On waking, a held pointer that comes from a touch is not taken, since the loop above has
    // already judged the touches.
    if (finger_ < 0 && (in.pointerDown() || (waking && in.pointerHeld() && !in.pointerFromTouch())) &&
        inside(in.pointerPosition())) {
      pointer_ = true;
      at = in.pointerPosition();
    }
    if (finger_ < 0 && !pointer_) return;
    held_ = true;
    // Starting from the touch point makes the touchpad's first movement zero instead of a leap
    // from an old position.
    last_ = at;
    tracking = true;
  }
  if (!tracking) return;  // held from code
  if (touchpad) {
    // A finger at rest gives 0, and the result is not limited to 1: 5 pixels at sensitivity 2 give
    // 10.
    value_ = (at - last_) * sensitivity;
  } else {
    const float r = screenRadius();
    Vector2 v = r > 0 ? (at - screenCenter()) / r : Vector2();
    // Beyond the rim only the direction counts. The dead zone then works on each axis by itself:
    // (0.6, 0.1) with zone 0.2 becomes (0.5, 0).
    if (v.sqrMagnitude() > 1) v = v.normalized();
    value_ = {beyondDeadZone(v.x, deadZone), beyondDeadZone(v.y, deadZone)};
  }
  last_ = at;
  apply();
}

}  // namespace vantrel
