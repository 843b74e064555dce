#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// Removes its object once `destroyAfter` seconds of game time have passed.
class DestroyTimerController : public Behaviour {
  VANTREL_TYPE(DestroyTimerController, Behaviour)
 public:
  float destroyAfter = 15;

  void update() override;

 private:
  float timer = 0;
};

}  // namespace vantrel
