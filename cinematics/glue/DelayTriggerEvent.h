#pragma once
#include "platform/events/SceneEvent.h"
#include "platform/scene/Task.h"
#include "platform/scene/Component.h"

namespace vantrel {

class TextLabel;

// Fires its event after a delay given by the caller, optionally counting the seconds down
// on a label that is shown while it counts and hidden when the event fires.
class DelayTriggerEvent : public Behaviour {
  VANTREL_TYPE(DelayTriggerEvent, Behaviour)
 public:
  SceneEvent Events;
  Ref<TextLabel> TimerText;

  // Each call starts its own countdown; with a label the first step runs in this call.
  void TriggerEvent(float time);

 private:
  Task countDown(float time);
  Task waitAndFire(float time);
};

}  // namespace vantrel
