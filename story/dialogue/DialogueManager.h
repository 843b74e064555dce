#pragma once
#include <string>
#include <vector>

#include "story/dialogue/Dialogue.h"
#include "platform/runtime/SingletonSlot.h"
#include "platform/cameras/BlendDefinition.h"
#include "platform/scene/Task.h"
#include "platform/scene/Component.h"

namespace vantrel {

class HumanoidBehavior;
class TextLabel;
class TweenAnimation;
class UIManager;
class VirtualCamera;

// Shows one dialogue at a time in the dialogue box: raises the dialogue's focus camera above
// every other camera with its blends, locks the player's controls, opens the box, types each
// line out one character per rendered frame, starts the line's action and event, and on the
// last call closes everything again and fires the dialogue's end event.
class DialogueManager : public Behaviour {
  VANTREL_TYPE(DialogueManager, Behaviour)
 public:
  static inline SingletonSlot<DialogueManager> _Instance;
  // The stored manager, or the first active one in the loaded scenes (then stored).
  static DialogueManager* Instance() { return _Instance.find(); }
  static DialogueManager* Instance(Engine& engine) { return _Instance.find(engine); }

  bool InitFromGameManager = true;
  Ref<TextLabel> nameText;
  Ref<TextLabel> dialogueText;
  Ref<TweenAnimation> DialogueBox;

  void awake() override;
  void start() override;

  void Init();
  void StartDialogue(const Dialogues& dialogues);
  void DisplayNextSentence();
  void EndDialogue();

  bool dialoging() const { return isDialoging; }
  size_t linesLeft() const { return AllDialogues.size(); }

 private:
  void Dialoging(bool IsDialoging);
  Task TypeSentence(std::string sentence);
  void setDefaultBlend(const BlendDefinition& blend);

  std::vector<Dialogue> AllDialogues;  // first in, first out
  bool isDialoging = false;
  Ref<VirtualCamera> Focus;
  Ref<UIManager> UI;
  float filedOfView = 0;
  bool defaultState = false;
  Ref<HumanoidBehavior> m_Character;
  Dialogues currentDialogue;  // a copy: the trigger that owns the record may go first
  BlendDefinition BlendModeStart;
  BlendDefinition BlendModeEnd;

  friend struct DialogueManagerFields;
};

}  // namespace vantrel
