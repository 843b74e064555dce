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
class TouchStick : public Behaviour {
  VANTREL_TYPE(TouchStick, Behaviour)
 public:
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  Vector2 center{160, 160};  // screen pixels, y up from the bottom edge like touches
  float radius = 120;
  bool touchpad = false;
  float sensitivity = 0.1f;  // touchpad: axis value per pixel dragged in a frame

  // Holds the stick at a value from code (a scenario, a test), until release().
  void press(Vector2 value);
  void release();
  bool held() const { return held_; }
  Vector2 value() const { return value_; }

  void update() override;
  void onDisable() override { release(); }

 private:
  void apply();
  bool inside(Vector2 p) const;
  int finger_ = -1;
  bool pointer_ = false;
  bool held_ = false;
  Vector2 value_, last_;
};

}  // namespace vantrel
