#include "app/GameTypes.h"

#if __has_include("platform/runtime/EngineTypes.h")
#include "platform/runtime/EngineTypes.h"
#define VANTREL_HAS_ENGINE_TYPES 1
#endif
#include "platform/reflect/Reflect.h"
#include "platform/scene/Transform.h"

namespace vantrel {

void registerGameTypes() {
#ifdef VANTREL_HAS_ENGINE_TYPES
  registerEngineTypes();
#else
  registerTypes<GameObject, Component, Behaviour, Transform>();
#endif
}

}  // namespace vantrel
