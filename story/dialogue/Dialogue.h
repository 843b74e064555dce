#pragma once
#include <string>
#include <vector>

#include "platform/cameras/BlendDefinition.h"
#include "platform/events/SceneEvent.h"
#include "platform/reflect/TypeMacros.h"
#include "platform/object/Object.h"

namespace vantrel {

class ActionTrigger;
class HumanoidBehavior;
class VirtualCamera;

// One line of a dialogue: its text (typed as one text), an action started and a scene
// event fired when the line is shown.
struct Dialogue {
  VANTREL_RECORD(Dialogue)
  std::string sentences;
  Ref<ActionTrigger> Actions;
  SceneEvent TriggerEvents;
};

// One dialogue as a scene sets it up: the speaker, its lines in order, the focus camera
// raised while it is shown with its field of view and blends, and the event fired when it
// has closed.
struct Dialogues {
  VANTREL_RECORD(Dialogues)
  Ref<HumanoidBehavior> Human;
  bool AtEndDefaultState = true;
  std::vector<Dialogue> dialogue;
  SceneEvent DialogueEndEvent;
  Ref<VirtualCamera> Focus;
  float FiledOfview = 22;
  BlendDefinition BlendModeStart;
  BlendDefinition BlendModeEnd;
};

}  // namespace vantrel
