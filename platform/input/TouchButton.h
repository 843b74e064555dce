#pragma once
#include <string>

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/WidgetLayout.h"

namespace vantrel {

// An on-screen button of the touch rig: while a touch (or the pointer) that started on it
// stays down, the rig's button buttonName is held ("Jump", "Run"). It lets go when the
// touch ends, when it is disabled, or when its widget group stops taking touches.
// With `anchored`, center and size are canvas pixels placed like a WidgetRect with that
// anchor (see TouchStick).
class TouchButton : public Behaviour {
  VANTREL_TYPE(TouchButton, Behaviour)
 public:
  std::string buttonName = "Jump";
  Vector2 center{1120, 160};  // screen pixels
  Vector2 size{140, 140};
  bool anchored = false;
  Vector2 anchor{0, 0};

  // The button's square on the screen now, in screen pixels (y up).
  ScreenRect screenRect() const;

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
