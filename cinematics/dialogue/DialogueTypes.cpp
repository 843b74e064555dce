/*
 * Passes both dialogue records and both components to reflection together; a new dialogue type
 * must join this list.
 */
#include "cinematics/dialogue/DialogueTypes.h"

#include "cinematics/dialogue/Dialogue.h"
#include "cinematics/dialogue/DialogueManager.h"
#include "cinematics/dialogue/DialogueTrigger.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerDialogueTypes() { registerTypes<Dialogue, Dialogues, DialogueManager, DialogueTrigger>(); }

}  // namespace vantrel
