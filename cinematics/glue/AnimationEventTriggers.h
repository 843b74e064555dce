#pragma once
#include <string>
#include <vector>

#include "platform/events/SceneEvent.h"
#include "platform/reflect/TypeMacros.h"
#include "platform/scene/Component.h"

namespace vantrel {

// A named animation event and the scene event it fires.
struct AnimationEvents {
  VANTREL_RECORD(AnimationEvents)
  std::string EventCallBack;
  SceneEvent OnEventCallBack;
};

// Routes named animation events to scene events: the first entry with the event's name
// fires; later entries with the same name never do.
class AnimationEventTriggers : public Behaviour {
  VANTREL_TYPE(AnimationEventTriggers, Behaviour)
 public:
  std::vector<AnimationEvents> AnimationCallBacks;

  void EventTrigger(std::string str);
};

}  // namespace vantrel
