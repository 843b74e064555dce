#include "story/dialogue/DialogueManager.h"

#include "characters/actions/ActionTrigger.h"
#include "characters/actions/HumanoidBehavior.h"
#include "cinematics/cameras/CameraManager.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "platform/cameras/CameraBrain.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/TextLabel.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(DialogueManager)

struct DialogueManagerFields {
  static void add(TypeBuilder<DialogueManager>& t) {
    using D = DialogueManager;
    t.privateField("AllDialogues", &D::AllDialogues);
    t.privateField("isDialoging", &D::isDialoging);
    t.privateField("Focus", &D::Focus);
    t.privateField("UI", &D::UI);
    t.privateField("filedOfView", &D::filedOfView);
    t.privateField("defaultState", &D::defaultState);
    t.privateField("m_Character", &D::m_Character);
    t.privateField("currentDialogue", &D::currentDialogue);
    t.privateField("BlendModeStart", &D::BlendModeStart);
    t.privateField("BlendModeEnd", &D::BlendModeEnd);
  }
};

void DialogueManager::reflect(TypeBuilder<DialogueManager>& t) {
  t.readOnly<DialogueManager*>("_Instance", [](const DialogueManager&) { return _Instance.get(); });
  t.field("InitFromGameManager", &DialogueManager::InitFromGameManager);
  t.field("nameText", &DialogueManager::nameText);
  t.field("dialogueText", &DialogueManager::dialogueText);
  t.field("DialogueBox", &DialogueManager::DialogueBox);
  DialogueManagerFields::add(t);
  t.op("Init", &DialogueManager::Init);
  t.op("DisplayNextSentence", &DialogueManager::DisplayNextSentence);
  t.op("EndDialogue", &DialogueManager::EndDialogue);
}

namespace {

// The characters of a UTF-8 text, each whole (one code point with its continuation bytes),
// so that typing never shows half a character.
std::vector<std::string> characters(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    size_t n = 1;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    n = std::min(n, s.size() - i);
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

void DialogueManager::awake() {
  _Instance.claim(this);
  if (InitFromGameManager)
    if (GameManager* gm = GameManager::Instance(engine())) gm->m_InitAllBehavior.add(*this, &DialogueManager::Init);
}

void DialogueManager::start() {
  if (!InitFromGameManager) Init();
}

void DialogueManager::Init() {
  AllDialogues.clear();
  UI = UIManager::Instance(engine());
  if (TweenAnimation* box = DialogueBox.get()) TweenAnimation::restartById(box->gameObject(), "IsClose");
}

void DialogueManager::setDefaultBlend(const BlendDefinition& blend) {
  if (CameraManager* cm = CameraManager::Instance(engine()))
    if (cm->CameraBrain) cm->CameraBrain->defaultBlend = blend;
}

void DialogueManager::StartDialogue(const Dialogues& dialogues) {
  if (!dialogues.Focus) {
    engine().log().error("There is No Focus For Dialogue");
    return;
  }
  // A dialogue replacing one still shown: the earlier one is interrupted, not closed (its
  // end event does not fire), but its own focus camera is lowered so it cannot stay on top.
  if (isDialoging && Focus && Focus.get() != dialogues.Focus.get()) {
    Focus->Priority = 0;
    Focus->gameObject().setActive(false);
  }
  BlendModeStart = dialogues.BlendModeStart;
  BlendModeEnd = dialogues.BlendModeEnd;
  m_Character = dialogues.Human;
  currentDialogue = dialogues;
  Focus = dialogues.Focus;
  filedOfView = dialogues.FiledOfview;
  defaultState = dialogues.AtEndDefaultState;
  Dialoging(true);
  if (TextLabel* name = nameText.get()) name->text = m_Character ? m_Character->CharacterName : std::string();
  AllDialogues.assign(dialogues.dialogue.begin(), dialogues.dialogue.end());
  setDefaultBlend(BlendModeStart);
  DisplayNextSentence();
}

void DialogueManager::DisplayNextSentence() {
  // Past the last line the dialogue has closed: a further call (a late click on the box's
  // next control) must not run the end steps again, which would give the controls back and
  // fire the end event a second time.
  if (!isDialoging) return;
  if (AllDialogues.empty()) {
    if (defaultState)
      if (HumanoidBehavior* speaker = m_Character.get()) speaker->SetDefaultState();
    EndDialogue();
    return;
  }
  stopAllTasks();
  const Dialogue line = AllDialogues.front();
  AllDialogues.erase(AllDialogues.begin());
  startTask(TypeSentence(line.sentences));
  if (ActionTrigger* action = line.Actions.get()) action->SetAction();
  line.TriggerEvents.invoke();
}

void DialogueManager::EndDialogue() {
  setDefaultBlend(BlendModeEnd);
  Dialoging(false);
  // A copy: the end event may start the next dialogue, which replaces currentDialogue.
  const SceneEvent end = currentDialogue.DialogueEndEvent;
  end.invoke();
}

void DialogueManager::Dialoging(bool on) {
  isDialoging = on;
  if (VirtualCamera* cam = Focus.get()) {
    cam->fieldOfView = filedOfView;
    cam->gameObject().setActive(on);
    cam->Priority = on ? 20 : 0;
  }
  if (UIManager* ui = UI.get()) {
    ui->Focus(on);
    ui->CoverHint(on);  // the box sits where the hint line is
  }
  if (TweenAnimation* box = DialogueBox.get()) {
    TweenAnimation::completeAll(box->gameObject());
    TweenAnimation::restartById(box->gameObject(), on ? "IsOpen" : "IsClose");
  }
}

Task DialogueManager::TypeSentence(std::string sentence) {
  if (dialogueText) dialogueText->text.clear();
  const std::vector<std::string> letters = characters(sentence);
  for (size_t index = 0; index < letters.size(); ++index) {
    if (dialogueText) dialogueText->text += letters[index];
    co_await nextFrame();
  }
}

}  // namespace vantrel
