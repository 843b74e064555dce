/*
 * Makes the driving behaviours known to the reflection system through one call, grouped roughly by
 * role: camera, vehicle and controls, results and timing, menus, then scene helpers. The templates
 * name the classes themselves, so each class's header has to be included here.
 */
#include "driving/DrivingTypes.h"

#include "driving/CrashContact.h"
#include "driving/DriveScript.h"
#include "driving/EdgeRecovery.h"
#include "driving/HudAnchor.h"
#include "driving/LivesDisplay.h"
#include "driving/SpeedNeedle.h"
#include "driving/GameOver.h"
#include "driving/LevelSelection.h"
#include "driving/MainMenu.h"
#include "driving/ModeSelectionScript.h"
#include "driving/PauseMenuScript.h"
#include "driving/PriceTag.h"
#include "driving/Rotation.h"
#include "driving/Timer.h"
#include "driving/VehicleChoice.h"
#include "driving/VehicleSelection.h"
#include "driving/WayPointsScript.h"
#include "driving/timeScript.h"
#include "driving/HudBtnScript.h"
#include "driving/HudCameraScript.h"
#include "driving/SkidSound.h"
#include "driving/SmoothFollowScript.h"
#include "driving/TouchRace.h"
#include "driving/touchThrottle.h"
#include "driving/touchrace1.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerDrivingTypes() {
  registerTypes<HudCameraScript, SmoothFollowScript>();
  // TouchBreak and BtnScript, like LevelSelectionButton below, have no header under their own name
  // and arrive through the other includes. A new behaviour needs its header above and its name in
  // one of these lists.
  registerTypes<DriveScript, TouchRace, TouchBreak, touchrace1, HudBtnScript, BtnScript, SkidSound, touchThrottle>();
  registerTypes<GameOver, PauseMenuScript, Timer, timeScript>();
  registerTypes<MainMenu, ModeSelectionScript, LevelSelection, LevelSelectionButton, VehicleSelection, PriceTag>();
  registerTypes<VehicleChoice>();
  registerTypes<Rotation, WayPointsScript>();
  registerTypes<LivesDisplay, EdgeRecovery, CrashContact, SpeedNeedle, HudAnchor>();
}

}  // namespace vantrel
