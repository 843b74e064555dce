#pragma once
#include "platform/events/SceneEvent.h"
#include "platform/scene/Task.h"
#include "platform/scene/Component.h"

namespace vantrel {

// Fires its event `EnableDelay` seconds of game time after each enable.
class EventTriggersDelay : public Behaviour {
  VANTREL_TYPE(EventTriggersDelay, Behaviour)
 public:
  float EnableDelay = 0;
  SceneEvent OnEnableEvent;

  void onEnable() override;

 private:
  Task fireAfterDelay();
};

}  // namespace vantrel
