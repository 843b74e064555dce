#pragma once
#include <string>

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace vantrel {

// An on-screen stick of the touch rig. A touch (or the pointer) that starts inside its
// circle takes it; while held, the touch rig's axes horizontalAxisName and
// verticalAxisName give the stick's value instead of the engine's axes of those names. As a
// joystick the value is the offset from the centre over the radius (at most length 1); as
// a touchpad it is the drag since the last frame times sensitivity ("Mouse X", "Mouse Y").
// Releasing, disabling or a group that stops touches hands the axes back.
//
// A finger already resting on the circle when the stick comes to life (its object shown, its
// group made interactable again) takes it at once: a player who holds the walking stick while
// climbing into a machine, or through a talk, steers on without lifting the thumb.
//
// `deadZone` (0..1, joystick only) is the share of the radius around the centre each axis
// ignores: an axis whose offset is inside it reads 0, and the rest of the travel is stretched
// over 0..1. A thumb pushing a driving stick forward never sits exactly on the centre line;
// without a dead zone the small sideways offset steers the machine off its line all the way.
//
// With `anchored`, center and radius are in canvas pixels of the enclosing canvas (its
// reference resolution, 1280x720 by default) and the circle lands on the screen as a
// WidgetRect with that anchor does: it keeps its place by its corner and scales with the
// canvas. Without it they are screen pixels.
class TouchStick : public Behaviour {
  VANTREL_TYPE(TouchStick, Behaviour)
 public:
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  Vector2 center{160, 160};  // screen pixels, y up from the bottom edge like touches
  float radius = 120;
  bool touchpad = false;
  float deadZone = 0;  // joystick: the share of the radius each axis ignores
  float sensitivity = 0.1f;  // touchpad: axis value per pixel dragged in a frame
  bool anchored = false;
  Vector2 anchor{0, 0};

  // Where the circle is on the screen now, in screen pixels (y up).
  Vector2 screenCenter() const;
  float screenRadius() const;

  // Holds the stick at a value from code (a scenario, a test), until release().
  void press(Vector2 value);
  void release();
  bool held() const { return held_; }
  Vector2 value() const { return value_; }

  void update() override;
  void onEnable() override { waking_ = true; }
  void onDisable() override { release(); }

 private:
  void apply();
  bool inside(Vector2 p) const;
  bool waking_ = true;  // not usable until now: a finger already down may take the stick
  int finger_ = -1;
  bool pointer_ = false;
  bool held_ = false;
  Vector2 value_, last_;
};

}  // namespace vantrel
