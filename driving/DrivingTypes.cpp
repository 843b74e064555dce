#include "driving/DrivingTypes.h"

#include "driving/DriveScript.h"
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
  registerTypes<DriveScript, TouchRace, TouchBreak, touchrace1, HudBtnScript, BtnScript, SkidSound, touchThrottle>();
}

}  // namespace vantrel
