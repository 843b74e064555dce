#pragma once
#include <string>

#include "platform/reflect/TypeInfo.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

// The guard of a step that needs a reference: true when `ref` is there. When it is missing
// the step does nothing, as the behaviours always have; with the engine's skipped-step trace
// on (DebugLog::setTraceSkippedSteps, or VANTREL_TRACE_SKIPS=1 in the environment) it also
// logs one line naming the object, the behaviour, the step and what was missing:
//   Skipped: Rig CameraManager.Shake: no DefaultCameraShaker
// `ref` is anything that tests as a bool: a Ref, a pointer, an optional.
template <class R>
bool needs(const Behaviour& self, const R& ref, const char* step, const char* what) {
  if (ref) return true;
  DebugLog& log = self.engine().log();
  if (log.traceSkippedSteps()) {
    const TypeInfo* type = self.typeInfo();
    log.log("Skipped: " + self.gameObject().name() + " " + (type ? type->name : std::string("?")) + "." + step +
            ": no " + what);
  }
  return false;
}

}  // namespace vantrel
