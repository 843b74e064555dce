/*
 * Holds the current cutscene and switches the game in and out of cutscene mode around it.
 * PlayFromTimelines makes a director current, activates its object and starts it; a TimelineEvents
 * on that object calls back into isTimeLine, which switches the player, interface and camera
 * brain. That makes playableDirector shared state: skipping and mode changes act on whichever
 * director was stored last. Init must have found the player's handler, or the player part of each
 * switch is passed over.
 */
#include "story/cutscenes/TimelineManager.h"

#include <algorithm>

#include "cinematics/cameras/CameraManager.h"
#include "story/cutscenes/TimelineHandler.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "platform/cameras/CameraBrain.h"
#include "platform/cameras/OrbitCamera.h"
#include "platform/ik/HeadLookIK.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/Button.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(TimelineManager)

void TimelineManager::reflect(TypeBuilder<TimelineManager>& t) {
  // The slot is static, so the getter ignores the instance it is given and reports the same
  // manager for each.
  t.readOnly<TimelineManager*>("_Instance", [](const TimelineManager&) { return _Instance.get(); });
  t.field("InitFromGameManager", &TimelineManager::InitFromGameManager);
  t.field("SkipButton", &TimelineManager::SkipButton);
  t.field("playableDirector", &TimelineManager::playableDirector);
  t.field("IsTimelinePlaying", &TimelineManager::IsTimelinePlaying);
  t.privateField("Player", &TimelineManager::Player);
  t.privateField("LIK", &TimelineManager::LIK);
  t.field("Carcam", &TimelineManager::Carcam);
  t.field("Car", &TimelineManager::Car);
  t.op("Init", &TimelineManager::Init);
  t.op("PlayFromTimelines", &TimelineManager::PlayFromTimelines);
  t.op("SkipCutscene", &TimelineManager::SkipCutscene);
  t.op("SkipButtonHandler", &TimelineManager::SkipButtonHandler);
  t.op("isTimeLine", &TimelineManager::isTimeLine);
  t.op("TimeLineCamON", &TimelineManager::TimeLineCamON);
  t.op("TimeLineCamOFF", &TimelineManager::TimeLineCamOFF);
}

namespace {

GameObject* playerObject(Engine& engine) {
  GameManager* gm = GameManager::Instance(engine);
  return gm && gm->Player ? &gm->Player->gameObject() : nullptr;
}

}  // namespace

void TimelineManager::awake() {
  _Instance.claim(this);
  // Init runs either from the game manager's event or from start, depending on this flag, so the
  // player is looked up once by one route.
  if (InitFromGameManager)
    if (GameManager* gm = GameManager::Instance(engine())) gm->m_InitAllBehavior.add(*this, &TimelineManager::Init);
}

void TimelineManager::start() {
  if (!InitFromGameManager) Init();
}

void TimelineManager::Init() {
  GameObject* player = playerObject(engine());
  Player = player ? player->getComponent<TimelineHandler>() : nullptr;
  LIK = Player ? Player->gameObject().getComponentInChildren<HeadLookIK>(true) : nullptr;
  SkipButtonHandler(false);
}

void TimelineManager::PlayFromTimelines(PlayableDirector* m_Director) {
  if (!m_Director) {
    engine().log().log("TimelineManager: PlayFromTimelines without a director");
    return;
  }
  // Stored before the activation below, because that can run TimelineEvents::onEnable and so
  // isTimeLine, which acts on the current director.
  playableDirector = m_Director;
  m_Director->gameObject().setActive(true);
  m_Director->play();
  if (Button* skip = SkipButton.get()) {
    // Without this, each cutscene played would add one more listener and a single click would skip
    // several times.
    skip->onClick.removeAllListeners();
    // Captures a Ref and tests it on the click, since the button may outlive this manager.
    skip->onClick.addListener([self = Ref<TimelineManager>(this)] {
      if (self) self->SkipCutscene();
    });
  }
}

void TimelineManager::SkipCutscene() {
  // Jumps close to the end instead of stopping: a 20 s cutscene goes to 19.9 s. One shorter than
  // 0.1 s would give a negative time, so it goes to 0.
  if (PlayableDirector* d = playableDirector.get()) d->setTime(std::max(0.0, d->duration() - 0.1));
}

void TimelineManager::SkipButtonHandler(bool skiable) {
  if (SkipButton) SkipButton->gameObject().setActive(skiable);
}

void TimelineManager::isTimeLine(bool status) {
  // Set first because TimelineHandler::lateUpdate reads this flag to decide whether the root
  // follows the model.
  IsTimelinePlaying = status;
  if (PlayableDirector* d = playableDirector.get()) d->gameObject().setActive(status);
  LIK = Player ? Player->gameObject().getComponentInChildren<HeadLookIK>(true) : nullptr;
  if (HeadLookIK* look = LIK.get()) look->setEnabled(!status);
  if (TimelineHandler* handler = Player.get()) handler->IsTimeLine(status);
  if (UIManager* ui = UIManager::Instance(engine())) ui->Focus(status);
  if (CameraManager* cm = CameraManager::Instance(engine()))
    if (cm->CameraBrain)
      cm->CameraBrain->updateMethod = status ? CameraBrain::UpdateMethod::SmartUpdate : CameraBrain::UpdateMethod::FixedUpdate;
}

void TimelineManager::TimeLineCamON() {
  if (Carcam) Carcam->setActive(true);
  if (Car) Car->setActive(true);
  if (CameraManager* cm = CameraManager::Instance(engine()))
    if (cm->MainCamera) cm->MainCamera->gameObject().setActive(false);
  if (Player) Player->gameObject().setActive(false);
}

// Leaves the player object alone; TimelineHandler::IsTimeLine switches it on again when it takes
// the model back.
void TimelineManager::TimeLineCamOFF() {
  if (Carcam) Carcam->setActive(false);
  if (Car) Car->setActive(false);
  if (CameraManager* cm = CameraManager::Instance(engine()))
    if (cm->MainCamera) cm->MainCamera->gameObject().setActive(true);
}

}  // namespace vantrel
