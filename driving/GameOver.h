#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class AudioClip;
class Camera;

// The result scene "Game Over": shows the outcome the level stored, unlocks the next
// level, books the earnings into "TotalEarning", fills the labels, asks for a rating
// once, and serves the restart, main-menu and next buttons (sprites hit by the pointer).
class GameOver : public Behaviour {
  VANTREL_TYPE(GameOver, Behaviour)
 public:
  Ref<GameObject> crash;
  Ref<GameObject> timeUp;
  Ref<GameObject> levelComplete;
  Ref<GameObject> restartButton, mainMenuButton, nextButton;
  Ref<GameObject> loading;
  Ref<GameObject> earningTxt, timeTxt, levelTxt;
  Ref<GameObject> dialog;
  Ref<GameObject> dialogYesButton, dialogNoButton, dialogFacebookButton;
  Ref<AudioClip> levelCompleteClip, gameOverClip;
  int totalEarning = 0;

  void start() override;
  void update() override;

 private:
  void playOnce(AudioClip* clip);
  void slideDialogAway();
  void centreButtonsWithoutNext();
};

}  // namespace vantrel
