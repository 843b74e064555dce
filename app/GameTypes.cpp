#include "app/GameTypes.h"

#include "characters/CharactersTypes.h"
#include "cinematics/CameraTypes.h"
#include "cinematics/GlueTypes.h"
#include "core/CoreTypes.h"
#include "core/MissionTypes.h"
#include "driving/DrivingTypes.h"
#include "machines/MachinesTypes.h"
#include "platform/runtime/EngineTypes.h"

namespace vantrel {

void registerGameTypes() {
  registerEngineTypes();
  registerCoreTypes();
  registerMissionTypes();
  registerGlueTypes();
  registerCameraTypes();
  registerMachinesTypes();
  registerCharactersTypes();
  registerDrivingTypes();
}

}  // namespace vantrel
