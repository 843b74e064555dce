#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class Button;

// The opening scene's other timer: opens "Main Menu" at once after 10 seconds of game time,
// or when the play button is pressed.
class SplashController : public Behaviour {
  VANTREL_TYPE(SplashController, Behaviour)
 public:
  Ref<Button> playButton;

  void start() override;
  void LoadSplash2();
  void PlayButtonFun();
  void EnableButton();
};

}  // namespace vantrel
