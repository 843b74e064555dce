/*
 * Hands the four timeline behaviours and Rotatetiretimeline to the reflection registry in one
 * call; a new cutscene type has to be included and listed here.
 */
#include "cinematics/cutscenes/CutsceneTypes.h"

#include "cinematics/cutscenes/Rotatetiretimeline.h"
#include "cinematics/cutscenes/TimelineController.h"
#include "cinematics/cutscenes/TimelineEvents.h"
#include "cinematics/cutscenes/TimelineHandler.h"
#include "cinematics/cutscenes/TimelineManager.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerCutsceneTypes() {
  registerTypes<TimelineHandler, TimelineManager, TimelineController, TimelineEvents, Rotatetiretimeline>();
}

}  // namespace vantrel
