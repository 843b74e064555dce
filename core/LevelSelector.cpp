/*
 * Turns the stored progress into clickable level buttons, and a click into a scene load through
 * LoadScreen. The progress is read once, in start.
 */
#include "core/LevelSelector.h"

#include "core/LoadScreen.h"
#include "core/PrefKeys.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/services/Input.h"
#include "platform/ui/Button.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(LevelSelector)

void LevelSelector::reflect(TypeBuilder<LevelSelector>& t) {
  t.field("levels", &LevelSelector::levels);
  t.op("SElect", &LevelSelector::SElect);
  t.op("BackButton", &LevelSelector::BackButton);
}

void LevelSelector::start() {
  const int unlocked = PrefKeys::getInt(engine().prefs(), PrefKeys::UnlockLevel);
  for (auto& b : levels)
    if (b) b->interactable = false;
  // The stored value is an index, not a count: 2 opens buttons 0, 1 and 2. An absent key reads as
  // 0 and opens the first; a value past the end stops at the last button.
  for (int i = 0; i <= unlocked && i < static_cast<int>(levels.size()); ++i)
    if (Button* b = levels[static_cast<size_t>(i)].get()) b->interactable = true;
}

void LevelSelector::update() {
  if (engine().input().getKeyDown("escape")) BackButton();
}

void LevelSelector::SElect(int index) {
  // Stored before the load starts, so that the choice is in place for the gameplay scene.
  PrefKeys::setInt(engine().prefs(), PrefKeys::Activity, index);
  if (LoadScreen* screen = LoadScreen::Instance(engine())) screen->LoadScene("GamePlay");
}

void LevelSelector::BackButton() {
  if (LoadScreen* screen = LoadScreen::Instance(engine())) screen->LoadScene("Main Menu");
}

}  // namespace vantrel
