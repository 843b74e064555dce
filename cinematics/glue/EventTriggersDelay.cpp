/*
 * Turns each enable into a delayed event by starting a task that waits and then invokes it.
 */
#include "cinematics/glue/EventTriggersDelay.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(EventTriggersDelay)

void EventTriggersDelay::reflect(TypeBuilder<EventTriggersDelay>& t) {
  t.field("EnableDelay", &EventTriggersDelay::EnableDelay);
  t.field("OnEnableEvent", &EventTriggersDelay::OnEnableEvent);
}

void EventTriggersDelay::onEnable() { startTask(fireAfterDelay()); }

Task EventTriggersDelay::fireAfterDelay() {
  // The delay is read once, as the wait begins; later changes affect the next enable.
  co_await waitSeconds(EnableDelay);
  OnEnableEvent.invoke();
}

}  // namespace vantrel
