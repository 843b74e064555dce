/*
 * Hands the event, trigger, button and fade behaviours to the reflection registry in one call,
 * without a run-once guard.
 */
#include "cinematics/GlueTypes.h"

#include "cinematics/AnimationEventTriggers.h"
#include "cinematics/ButtonEventsAssign.h"
#include "cinematics/ButtonInvoker.h"
#include "cinematics/ConditionalTriggerEvents.h"
#include "cinematics/DelayTriggerEvent.h"
#include "cinematics/EventTriggers.h"
#include "cinematics/EventTriggersDelay.h"
#include "cinematics/Fading.h"
#include "cinematics/LookAtTrigger.h"
#include "cinematics/MakeChildEvent.h"
#include "cinematics/TriggerEvents.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerGlueTypes() {
  // AnimationEvents and FadeCall are declared in headers named after other types, so keep those
  // includes when this list changes.
  registerTypes<ConditionalTriggerEvents, TriggerEvents, ButtonEventsAssign, ButtonInvoker, EventTriggers,
                EventTriggersDelay, DelayTriggerEvent, LookAtTrigger, MakeChildEvent, AnimationEvents,
                AnimationEventTriggers, Fading, FadeCall>();
}

}  // namespace vantrel
