#pragma once
#include <string>
#include <vector>

#include "platform/events/SceneEvent.h"
#include "platform/scene/Component.h"

namespace vantrel {

// A trigger volume that turns its lookers about the vertical towards a tagged collider
// that walks in, then fires its enter event; leaving fires the exit event.
class LookAtTrigger : public Behaviour {
  VANTREL_TYPE(LookAtTrigger, Behaviour)
 public:
  std::vector<std::string> TriggerTags{"Player"};
  std::vector<Ref<Transform>> Looker;
  SceneEvent OnTriggerEnterEvent;
  SceneEvent OnTriggerExitEvent;

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};

}  // namespace vantrel
