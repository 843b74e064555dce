/*
 * Gives reflection the field names of the two dialogue records, Dialogue and Dialogues. It holds
 * no dialogue logic, and unlike the cutscene behaviours it registers no operations.
 */
#include "story/dialogue/Dialogue.h"

#include "characters/actions/ActionTrigger.h"
#include "characters/actions/HumanoidBehavior.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void Dialogue::reflect(TypeBuilder<Dialogue>& t) {
  t.field("sentences", &Dialogue::sentences);
  t.field("Actions", &Dialogue::Actions);
  t.field("TriggerEvents", &Dialogue::TriggerEvents);
}

void Dialogues::reflect(TypeBuilder<Dialogues>& t) {
  t.field("Human", &Dialogues::Human);
  t.field("AtEndDefaultState", &Dialogues::AtEndDefaultState);
  t.field("dialogue", &Dialogues::dialogue);
  t.field("DialogueEndEvent", &Dialogues::DialogueEndEvent);
  t.field("Focus", &Dialogues::Focus);
  // The string repeats the member's spelling; whatever looks the field up by name has to use the
  // same one.
  t.field("FiledOfview", &Dialogues::FiledOfview);
  t.field("BlendModeStart", &Dialogues::BlendModeStart);
  t.field("BlendModeEnd", &Dialogues::BlendModeEnd);
}

}  // namespace vantrel
