/*
 * Registers the dialogue types in a single call, listing the two plain records before the
 * behaviours that hold them.
 */
#include "story/dialogue/DialogueTypes.h"

#include "story/dialogue/Dialogue.h"
#include "story/dialogue/DialogueManager.h"
#include "story/dialogue/DialogueTrigger.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerDialogueTypes() { registerTypes<Dialogue, Dialogues, DialogueManager, DialogueTrigger>(); }

}  // namespace vantrel
