#pragma once
#include <string>

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace vantrel {

// An on-screen button of the touch rig: while a touch (or the pointer) that started on it
// stays down, the rig's button buttonName is held ("Jump", "Run"). It lets go when the
// touch ends, when it is disabled, or when its widget group stops taking touches.
class TouchButton : public Behaviour {
  VANTREL_TYPE(TouchButton, Behaviour)
 public:
  std::string buttonName = "Jump";
  Vector2 center{1120, 160};  // screen pixels
  Vector2 size{140, 140};

  void press();
  void release();
  bool held() const { return held_; }

  void update() override;
  void onDisable() override { release(); }

 private:
  bool inside(Vector2 p) const;
  int finger_ = -1;
  bool pointer_ = false;
  bool held_ = false;
};

}  // namespace vantrel
