#pragma once
#include "story/dialogue/Dialogue.h"
#include "platform/scene/Component.h"

namespace vantrel {

// Holds one dialogue placed in the scene and starts it when a scene event calls
// TriggerDialogue(). Before its first frame it fills in the player as the speaker when
// `isPlayer` is set and no speaker is given, and switches its focus camera off.
class DialogueTrigger : public Behaviour {
  VANTREL_TYPE(DialogueTrigger, Behaviour)
 public:
  bool isPlayer = false;
  Dialogues dialogues;

  void start() override;
  void TriggerDialogue();
};

}  // namespace vantrel
