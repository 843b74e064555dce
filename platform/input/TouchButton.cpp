/*
 * Turns a touch or pointer press on a screen rectangle into a held rig button. Each update()
 * either follows the finger or pointer that took the button or, when it is free, looks for a new
 * one. press() and release() report the change to the input service, with held_ keeping them from
 * reporting the same state twice.
 */
#include "platform/input/TouchButton.h"

#include "platform/services/Input.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Widget.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(TouchButton)

void TouchButton::reflect(TypeBuilder<TouchButton>& t) {
  t.field("buttonName", &TouchButton::buttonName);
  t.field("center", &TouchButton::center);
  t.field("size", &TouchButton::size);
  t.field("anchored", &TouchButton::anchored);
  t.field("anchor", &TouchButton::anchor);
  t.readOnly<bool>("held", [](const TouchButton& b) { return b.held(); });
  t.op("Press", &TouchButton::press);
  t.op("Release", &TouchButton::release);
}

ScreenRect TouchButton::screenRect() const {
  WidgetRect r;
  // WidgetRect takes a corner, so center 1120 with width 140 gives x = 1050.
  r.x = center.x - size.x * 0.5f;
  r.y = center.y - size.y * 0.5f;
  r.width = size.x;
  r.height = size.y;
  if (!anchored) return ScreenRect{r.x, r.y, r.width, r.height};
  r.anchor = anchor;
  return WidgetLayout::onScreen(*this, r);
}

bool TouchButton::inside(Vector2 p) const { return screenRect().contains(p); }

void TouchButton::press() {
  if (held_) return;
  held_ = true;
  engine().input().setRigButtonHeld(buttonName, true);
}

void TouchButton::release() {
  finger_ = -1;
  pointer_ = false;
  if (!held_) return;
  held_ = false;
  engine().input().setRigButtonHeld(buttonName, false);
}

void TouchButton::update() {
  if (!widgetUsable(*this) || !widgetReceivesTouches(gameObject())) {
    release();
    return;
  }
  const Input& in = engine().input();
  if (finger_ >= 0) {
    const Touch* t = in.touchById(finger_);
    // Only the end or loss of the touch releases; a finger that slides off the button keeps it
    // held.
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) release();
    return;
  }
  if (pointer_) {
    if (!in.pointerHeld()) release();
    return;
  }
  if (held_) return;  // held from code
  for (const Touch& t : in.touches())
    if (t.phase == TouchPhase::Began && inside(t.position)) {
      finger_ = t.fingerId;
      press();
      return;
    }
  // Touches are tried first, so a press seen both as touch and as pointer belongs to the finger.
  if (in.pointerDown() && inside(in.pointerPosition())) {
    pointer_ = true;
    press();
  }
}

}  // namespace vantrel
