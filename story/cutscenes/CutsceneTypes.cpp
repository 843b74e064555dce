/*
 * Passes the five cutscene behaviours to reflection in a single call; a behaviour added to this
 * folder has to join that template list as well.
 */
#include "story/cutscenes/CutsceneTypes.h"

#include "story/cutscenes/Rotatetiretimeline.h"
#include "story/cutscenes/TimelineController.h"
#include "story/cutscenes/TimelineEvents.h"
#include "story/cutscenes/TimelineHandler.h"
#include "story/cutscenes/TimelineManager.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerCutsceneTypes() {
  registerTypes<TimelineHandler, TimelineManager, TimelineController, TimelineEvents, Rotatetiretimeline>();
}

}  // namespace vantrel
