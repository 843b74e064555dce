#pragma once
#include "platform/events/SceneEvent.h"
#include "platform/scene/Component.h"

namespace vantrel {

// Scene events fired on this behaviour's own lifecycle: creation, every enable, before
// the first frame, every disable.
class EventTriggers : public Behaviour {
  VANTREL_TYPE(EventTriggers, Behaviour)
 public:
  SceneEvent OnAwakeEvent;
  SceneEvent OnEnableEvent;
  SceneEvent OnStartEvent;
  SceneEvent OnDisableEvents;

  void awake() override { OnAwakeEvent.invoke(); }
  void onEnable() override { OnEnableEvent.invoke(); }
  void start() override { OnStartEvent.invoke(); }
  void onDisable() override { OnDisableEvents.invoke(); }
};

}  // namespace vantrel
