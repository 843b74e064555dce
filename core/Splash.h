#pragma once
#include "platform/scene/Task.h"
#include "platform/scene/Component.h"

namespace vantrel {

// The opening scene's timer: after 8 seconds of game time it opens "Main Menu" through the
// loading view and keeps the screen from sleeping.
class Splash : public Behaviour {
  VANTREL_TYPE(Splash, Behaviour)
 public:
  void start() override;

 private:
  Task SplashRoutine();
};

}  // namespace vantrel
