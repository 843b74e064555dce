/*
 * Exposes one scene event together with an operation that fires it, so that other events can
 * trigger it.
 */
#include "cinematics/glue/ConditionalTriggerEvents.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(ConditionalTriggerEvents)

void ConditionalTriggerEvents::reflect(TypeBuilder<ConditionalTriggerEvents>& t) {
  t.field("OnTriggerEvent", &ConditionalTriggerEvents::OnTriggerEvent);
  t.op("OnEvent", &ConditionalTriggerEvents::OnEvent);
}

}  // namespace vantrel
