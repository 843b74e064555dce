/*
 * Filters colliders by tag and, for each matching entry, fires the volume's own event and then the
 * one plugged into the slot for that direction. Each slot holds a single reference, so adding
 * replaces the previous one.
 */
#include "cinematics/glue/TriggerEvents.h"

#include "cinematics/glue/ButtonEventsAssign.h"
#include "cinematics/glue/TriggerTags.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Button.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(TriggerEvents)

void TriggerEvents::reflect(TypeBuilder<TriggerEvents>& t) {
  t.field("TriggerTags", &TriggerEvents::TriggerTags);
  t.field("OnTriggerEnterEvent", &TriggerEvents::OnTriggerEnterEvent);
  t.field("OnTriggerExitEvent", &TriggerEvents::OnTriggerExitEvent);
  t.field("OnEnterConditionalEvents", &TriggerEvents::OnEnterConditionalEvents);
  t.field("OnExitConditionalEvents", &TriggerEvents::OnExitConditionalEvents);
  t.op("AddOnEnterConditionalEvent", &TriggerEvents::AddOnEnterConditionalEvent);
  t.op("AddOnExitConditionalEvent", &TriggerEvents::AddOnExitConditionalEvent);
  t.op("RemoveOnEnterConditionalEvent", &TriggerEvents::RemoveOnEnterConditionalEvent);
  t.op("RemoveOnExitConditionalEvent", &TriggerEvents::RemoveOnExitConditionalEvent);
}

void TriggerEvents::onTriggerEnter(Collider& other) {
  const int n = matchingTagCount(TriggerTags, other.gameObject());
  for (int i = 0; i < n; ++i) {
    OnTriggerEnterEvent.invoke();
    // The slot is read after the volume's own event has run, so a handler that fills or clears it
    // takes effect in this same pass.
    if (OnEnterConditionalEvents) OnEnterConditionalEvents->OnTriggerEvent.invoke();
  }
}

void TriggerEvents::onTriggerExit(Collider& other) {
  const int n = matchingTagCount(TriggerTags, other.gameObject());
  for (int i = 0; i < n; ++i) {
    OnTriggerExitEvent.invoke();
    if (OnExitConditionalEvents) OnExitConditionalEvents->OnTriggerEvent.invoke();
    // Only hides the button: its listener stays, so a click still fires the binding if the button
    // is shown again. The button can be unset until AssignEvents has run.
    if (auto* binding = getComponent<ButtonEventsAssign>())
      if (binding->Button) binding->Button->gameObject().setActive(false);
  }
}

}  // namespace vantrel
