#include "app/GameTypes.h"

#include "platform/runtime/EngineTypes.h"

namespace vantrel {

void registerGameTypes() {
  registerEngineTypes();
}

}  // namespace vantrel
