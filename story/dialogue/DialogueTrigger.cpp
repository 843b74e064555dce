/*
 * Hands the scene's dialogue record to whichever DialogueManager is found when the event fires,
 * logging a message when there is none.
 */
#include "story/dialogue/DialogueTrigger.h"

#include "characters/actions/HumanoidBehavior.h"
#include "story/dialogue/DialogueManager.h"
#include "core/GameManager.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(DialogueTrigger)

void DialogueTrigger::reflect(TypeBuilder<DialogueTrigger>& t) {
  t.field("isPlayer", &DialogueTrigger::isPlayer);
  t.field("dialogues", &DialogueTrigger::dialogues);
  t.op("TriggerDialogue", &DialogueTrigger::TriggerDialogue);
}

void DialogueTrigger::start() {
  // A speaker set in the scene is kept; if no player is found either, Human stays null and the
  // name shows empty.
  if (isPlayer && !dialogues.Human)
    if (GameManager* gm = GameManager::Instance(engine()))
      if (gm->Player) dialogues.Human = gm->Player->getComponent<HumanoidBehavior>();
  // Dialoging(true) in the manager switches this camera on again when the dialogue starts.
  if (VirtualCamera* focus = dialogues.Focus.get()) focus->gameObject().setActive(false);
}

void DialogueTrigger::TriggerDialogue() {
  // Triggering again mid-dialogue starts over from the first line, as StartDialogue refills the
  // queue.
  if (DialogueManager* manager = DialogueManager::Instance(engine())) manager->StartDialogue(dialogues);
  else engine().log().log("DialogueTrigger: no DialogueManager in the loaded scenes");
}

}  // namespace vantrel
