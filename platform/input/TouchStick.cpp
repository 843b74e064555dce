/*
 * Feeds two rig axes from a touch, the pointer or code. update() settles the source first, derives
 * value_ from its position and has apply() override the axes; release() resets value_ and clears
 * the overrides. An axis with an empty name is skipped in both, so a stick can drive just one.
 */
#include "platform/input/TouchStick.h"

#include "platform/services/Input.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Widget.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(TouchStick)

void TouchStick::reflect(TypeBuilder<TouchStick>& t) {
  t.field("horizontalAxisName", &TouchStick::horizontalAxisName);
  t.field("verticalAxisName", &TouchStick::verticalAxisName);
  t.field("center", &TouchStick::center);
  t.field("radius", &TouchStick::radius);
  t.field("touchpad", &TouchStick::touchpad);
  t.field("sensitivity", &TouchStick::sensitivity);
  t.readOnly<bool>("held", [](const TouchStick& s) { return s.held(); });
  t.readOnly<Vector2>("value", [](const TouchStick& s) { return s.value(); });
  t.op("Press", &TouchStick::press);
  t.op("Release", &TouchStick::release);
}

bool TouchStick::inside(Vector2 p) const { return (p - center).sqrMagnitude() <= radius * radius; }

void TouchStick::apply() {
  Input& in = engine().input();
  if (!horizontalAxisName.empty()) in.setRigAxisOverride(horizontalAxisName, value_.x);
  if (!verticalAxisName.empty()) in.setRigAxisOverride(verticalAxisName, value_.y);
}

// Dropping the finger and pointer while setting held_ leaves update() with no source to track, so
// it keeps this value.
void TouchStick::press(Vector2 value) {
  finger_ = -1;
  pointer_ = false;
  held_ = true;
  value_ = value;
  apply();
}

void TouchStick::release() {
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
    return;
  }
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
      if (t.phase == TouchPhase::Began && inside(t.position)) {
        finger_ = t.fingerId;
        at = t.position;
        break;
      }
    // The pointer is considered only when no touch has taken the stick.
    if (finger_ < 0 && in.pointerDown() && inside(in.pointerPosition())) {
      pointer_ = true;
      at = in.pointerPosition();
    }
    if (finger_ < 0 && !pointer_) return;
    held_ = true;
    // Makes a touchpad's first value zero instead of a jump from where the previous drag ended.
    last_ = at;
    tracking = true;
  }
  if (!tracking) return;  // held from code
  if (touchpad) {
    // A drag of 20 pixels at sensitivity 0.1 gives 2, as this mode has no length limit; a resting
    // finger gives zero.
    value_ = (at - last_) * sensitivity;
  } else {
    // With the default circle, a touch at (220, 160) gives (0.5, 0). The radius test avoids a
    // division by zero.
    Vector2 v = radius > 0 ? (at - center) / radius : Vector2();
    value_ = v.sqrMagnitude() > 1 ? v.normalized() : v;
  }
  last_ = at;
  apply();
}

}  // namespace vantrel
