#include "app/GameTypes.h"

#include "core/MissionTypes.h"
#include "platform/runtime/EngineTypes.h"

namespace vantrel {

void registerGameTypes() {
  registerEngineTypes();
  registerMissionTypes();
}

}  // namespace vantrel
