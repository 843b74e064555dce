#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// The vehicle shop's free-cash countdown: ten minutes in whole seconds of game time,
// saved under "RemaningTime" after every step; `triger` is set while the offer is up.
class Timer : public Behaviour {
  VANTREL_TYPE(Timer, Behaviour)
 public:
  float trigerTimer = 600;
  bool triger = false;
  float remaningTime = 0;

  void start() override;
  void update() override;
  void showCounter();

 private:
  friend struct TimerAccess;
  float nextUsage = 0;
  float delay = 1;
};

}  // namespace vantrel
