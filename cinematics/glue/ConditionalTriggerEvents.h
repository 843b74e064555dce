#pragma once
#include "platform/events/SceneEvent.h"
#include "platform/scene/Component.h"

namespace vantrel {

// One scene event that can be plugged at run time into the slots of a trigger volume or
// an action-button binding, so a mission step can add to what a volume does.
class ConditionalTriggerEvents : public Behaviour {
  VANTREL_TYPE(ConditionalTriggerEvents, Behaviour)
 public:
  SceneEvent OnTriggerEvent;

  void OnEvent() { OnTriggerEvent.invoke(); }
};

}  // namespace vantrel
