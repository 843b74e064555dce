/*
 * Puts the mission mode's behaviours and records into the type registry in one call, which has to
 * run before anything looks these types up by name. A new mission type needs its include and a
 * place in the list.
 */
#include "core/MissionTypes.h"

#include "core/Activity.h"
#include "core/ActivityData.h"
#include "core/ActivityManager.h"
#include "core/ControllerInputManager.h"
#include "core/EnvironmentSceneLoadManager.h"
#include "core/GameLinks.h"
#include "core/GameManager.h"
#include "core/LevelSelector.h"
#include "core/LoadScreen.h"
#include "core/Mainmenu.h"
#include "core/Splash.h"
#include "core/SplashController.h"
#include "core/UIManager.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerMissionTypes() {
  registerTypes<GameManager, ControllerInputManager, ActivityData, Activity, ActivityManager, UIManager, LoadScreen,
                Splash, SplashController, EnvironmentSceneLoadManager, Mainmenu, LevelSelector, GameLinks>();
}

}  // namespace vantrel
