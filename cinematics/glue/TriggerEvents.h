#pragma once
#include <string>
#include <vector>

#include "cinematics/glue/ConditionalTriggerEvents.h"
#include "platform/events/SceneEvent.h"
#include "platform/scene/Component.h"

namespace vantrel {

// A trigger volume that fires scene events when a collider with one of its tags enters or
// leaves it, plus the events plugged into its two slots. Leaving also hides the action
// button bound by a ButtonEventsAssign on the same object.
class TriggerEvents : public Behaviour {
  VANTREL_TYPE(TriggerEvents, Behaviour)
 public:
  std::vector<std::string> TriggerTags{"Player"};
  SceneEvent OnTriggerEnterEvent;
  SceneEvent OnTriggerExitEvent;
  Ref<ConditionalTriggerEvents> OnEnterConditionalEvents;
  Ref<ConditionalTriggerEvents> OnExitConditionalEvents;

  void AddOnEnterConditionalEvent(ConditionalTriggerEvents* events) { OnEnterConditionalEvents = events; }
  void AddOnExitConditionalEvent(ConditionalTriggerEvents* events) { OnExitConditionalEvents = events; }
  void RemoveOnEnterConditionalEvent() { OnEnterConditionalEvents.reset(); }
  void RemoveOnExitConditionalEvent() { OnExitConditionalEvents.reset(); }

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};

}  // namespace vantrel
