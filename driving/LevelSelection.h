#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace vantrel {

class Button;

// The driving mode's level choice: two pages of level buttons, locked levels behind a
// dialog; the selected level is stored under "Level" before its scene loads.
class LevelSelection : public Behaviour {
  VANTREL_TYPE(LevelSelection, Behaviour)
 public:
  // The level number at the end of a button name: two digits for seven or more
  // characters, else one; -1 when they are not digits.
  static int levelFromName(const std::string& name);

  Ref<GameObject> leftButton, rightButton;
  Ref<GameObject> page1, page2;
  std::vector<Ref<Button>> levelButton;  // index 0 is level 1; child 0 is its lock icon
  Ref<GameObject> backButton, nextButton;
  Ref<GameObject> loading;
  int pageNo = 1;
  int levelNum = 1;
  Ref<GameObject> lockDialog;
  Ref<GameObject> lockDialogOkButton;

  void start() override;
  void update() override;

  void OkButtonClick();
  void BackButton();
  void LoadLevel(std::string levelName);
  void selectLevel(int n);
  void playLevel();

 private:
  friend struct LevelSelectionAccess;
  void resetSelection();
  void keepPlayableChoice(int before);
  void playDialog(const char* clip);
  int unlockLevelNum = 1;
};

// On each level button: selects the level named by its own object.
class LevelSelectionButton : public Behaviour {
  VANTREL_TYPE(LevelSelectionButton, Behaviour)
 public:
  Ref<GameObject> maincamera;
  Ref<LevelSelection> levelSelectionObj;

  void start() override;
  void GetName();
};

}  // namespace vantrel
