/*
 * Registers the core save-data, game-flow and footstep types in three groups, behind a guard that
 * makes later calls do nothing.
 */
#include "core/CoreTypes.h"

#include "core/Activity.h"
#include "core/ActivityData.h"
#include "core/ActivityManager.h"
#include "core/ControllerInputManager.h"
#include "core/DataManager.h"
#include "core/EnvironmentSceneLoadManager.h"
#include "core/GameData.h"
#include "core/GameLinks.h"
#include "core/GameManager.h"
#include "core/LevelSelector.h"
#include "core/LoadScreen.h"
#include "core/Mainmenu.h"
#include "core/Splash.h"
#include "core/SplashController.h"
#include "core/StepTrigger.h"
#include "core/StepsManager.h"
#include "core/UIManager.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerCoreTypes() {
  // The initialiser of a function-local static runs once, and C++ makes concurrent first callers
  // wait for it, so repeated calls register nothing twice.
  static const bool registered = [] {
    // The save-data graph.
    registerTypes<DataManager, GameData, PlayerData, CharacterData, WeaponData, WeaponCategoriesData,
                  WeaponSelectionData, EpisodeData, LevelData>();
    // The game flow: managers, activities, menus and loading.
    registerTypes<GameManager, ControllerInputManager, ActivityData, Activity, ActivityManager, UIManager, LoadScreen,
                  Splash, SplashController, EnvironmentSceneLoadManager, Mainmenu, LevelSelector, GameLinks>();
    // Footsteps.
    registerTypes<StepsManager, StepTrigger>();
    // The returned value only serves to initialise the static; the registrations above are the
    // point of the lambda.
    return true;
  }();
  (void)registered;
}

}  // namespace vantrel
