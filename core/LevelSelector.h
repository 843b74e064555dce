#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace vantrel {

class Button;

// The mission mode's level selection: one button per level, interactable from level 0 up
// to the highest unlocked one; choosing a level stores it and loads the gameplay scene.
// Escape (a phone's back key) goes back to the main menu, as the back button does.
class LevelSelector : public Behaviour {
  VANTREL_TYPE(LevelSelector, Behaviour)
 public:
  std::vector<Ref<Button>> levels;  // button i plays level index i

  void start() override;
  void update() override;
  void SElect(int index);
  void BackButton();
};

}  // namespace vantrel
