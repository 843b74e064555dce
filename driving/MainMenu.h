#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace vantrel {

class Sprite;

// The driving mode's main menu: play, the settings panel with the sound, music and
// control-mode toggles, the exit dialog and two outside links.
class MainMenu : public Behaviour {
  VANTREL_TYPE(MainMenu, Behaviour)
 public:
  Ref<GameObject> Buttons;
  Ref<GameObject> exitDialog;
  Ref<GameObject> settingButtton;
  Ref<GameObject> settingPanel;
  std::vector<Ref<Sprite>> sprites;  // sound on, sound off, tilt, steering wheel

  void start() override;
  void update() override;

  void PlayButton();
  void ModeSelectionButton();  // loads "Mode Selection"
  void settingButtonClick();
  void settiPanelCloseButton();
  void ExitDialogYesButton();
  void ExitDialogNoButton();
  void soundButton();
  void musicButton();
  void tiltBtutton();
  void MoreAppsButton();
  void FeedbackButton();

 private:
  friend struct MainMenuAccess;
  void applySettings();
  void setButtonsEnabled(bool on);
  void setIcon(int child, int sprite);
  void setMusicVolume(float v);
  void setMusicLabel(const char* text);

  int soundCounter = 0;
  int musicCounter = 0;
  int tiltCounter = 0;
};

}  // namespace vantrel
