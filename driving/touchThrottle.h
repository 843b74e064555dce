#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class Camera;
class PrefStore;

// A vertical throttle lever: touches drag its knob up and down within its travel, and
// its height is published in bands as the float "throttle".
class touchThrottle : public Behaviour {
  VANTREL_TYPE(touchThrottle, Behaviour)
 public:
  // The band value for a knob height (the bands are tested from the bottom up).
  static float throttleFor(float y, bool onRunway);

  Ref<Camera> hudCamera;

  void start() override;
  void update() override;

 private:
  friend struct touchThrottleAccess;
  int myTouchCount = 0;
};

}  // namespace vantrel
