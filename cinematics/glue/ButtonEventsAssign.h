#pragma once
#include "cinematics/glue/ConditionalTriggerEvents.h"
#include "platform/events/SceneEvent.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Button;

// Binds a button (the HUD's action button unless one is set) to this behaviour's events
// for exactly one click: AssignEvents shows the button and makes this behaviour its only
// run-time listener; the click fires the events, unbinds and hides the button again.
class ButtonEventsAssign : public Behaviour {
  VANTREL_TYPE(ButtonEventsAssign, Behaviour)
 public:
  Ref<vantrel::Button> Button;
  SceneEvent OnButtonClick;
  Ref<ConditionalTriggerEvents> ConditionalEvents;

  void AssignEvents();
  void AddConditionalEvent(ConditionalTriggerEvents* events) { ConditionalEvents = events; }
  void RemoveConditionalEvent() { ConditionalEvents.reset(); }

 private:
  void onButtonClick();
};

}  // namespace vantrel
