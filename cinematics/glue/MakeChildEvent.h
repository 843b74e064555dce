#pragma once
#include <string>
#include <vector>

#include "platform/events/SceneEvent.h"
#include "platform/scene/Component.h"

namespace vantrel {

// A trigger volume that carries a tagged collider along while it is inside: entering
// makes the collider's object a child of the volume, leaving puts it back at the root,
// each keeping the world pose.
class MakeChildEvent : public Behaviour {
  VANTREL_TYPE(MakeChildEvent, Behaviour)
 public:
  std::vector<std::string> TriggerTags{"Player"};
  SceneEvent OnTriggerEnterEvent;
  SceneEvent OnTriggerExitEvent;

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};

}  // namespace vantrel
