#include "app/GameTypes.h"

#include "characters/CharactersTypes.h"
#include "cinematics/CinematicsTypes.h"
#include "core/CoreTypes.h"
#include "driving/DrivingTypes.h"
#include "machines/MachinesTypes.h"
#include "platform/registry/EngineTypes.h"

namespace vantrel {

// One registration per module, lowest first.
void registerGameTypes() {
  registerEngineTypes();
  registerCoreTypes();
  registerCinematicsTypes();
  registerMachinesTypes();
  registerCharactersTypes();
  registerDrivingTypes();
}

}  // namespace vantrel
