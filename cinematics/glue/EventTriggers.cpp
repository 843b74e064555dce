/*
 * Exposes four scene events that the lifecycle callbacks invoke directly; the enable and disable
 * ones can fire many times.
 */
#include "cinematics/glue/EventTriggers.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(EventTriggers)

void EventTriggers::reflect(TypeBuilder<EventTriggers>& t) {
  t.field("OnAwakeEvent", &EventTriggers::OnAwakeEvent);
  t.field("OnEnableEvent", &EventTriggers::OnEnableEvent);
  t.field("OnStartEvent", &EventTriggers::OnStartEvent);
  t.field("OnDisableEvents", &EventTriggers::OnDisableEvents);
}

}  // namespace vantrel
