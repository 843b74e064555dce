#include "app/GameTypes.h"

#include "cinematics/GlueTypes.h"
#include "core/CoreTypes.h"
#include "core/MissionTypes.h"
#include "platform/runtime/EngineTypes.h"

namespace vantrel {

void registerGameTypes() {
  registerEngineTypes();
  registerCoreTypes();
  registerMissionTypes();
  registerGlueTypes();
}

}  // namespace vantrel
