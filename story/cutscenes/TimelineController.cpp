/*
 * Prepares a cutscene director for the current scene and passes it on to TimelineManager, which
 * does the playing. Play checks the director, fills its tracks through PlayerSet when SetPlayer is
 * on, and only then asks the manager to start. The two camera methods merely forward to the
 * manager and do nothing when there is none.
 */
#include "story/cutscenes/TimelineController.h"

#include "characters/CharacterController.h"
#include "cinematics/cameras/CameraManager.h"
#include "story/cutscenes/TimelineManager.h"
#include "core/GameManager.h"
#include "platform/cameras/CameraBrain.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/PlayableDirector.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(TimelineController)

void TimelineController::reflect(TypeBuilder<TimelineController>& t) {
  t.field("SetPlayer", &TimelineController::SetPlayer);
  t.field("playableDirector", &TimelineController::playableDirector);
  t.op("Play", &TimelineController::Play);
  t.op("PlayerSet", &TimelineController::PlayerSet);
  t.op("TimeLineCamON", &TimelineController::TimeLineCamON);
  t.op("TimeLineCamOff", &TimelineController::TimeLineCamOff);
}

void TimelineController::Play() {
  if (!playableDirector) {
    engine().log().log("TimelineController '" + gameObject().name() + "': no director to play");
    return;
  }
  // The tracks are bound before the manager starts the director, so playback begins with the live
  // model and camera.
  if (SetPlayer) PlayerSet();
  if (TimelineManager* manager = TimelineManager::Instance(engine())) manager->PlayFromTimelines(playableDirector.get());
  else engine().log().log("TimelineController '" + gameObject().name() + "': no TimelineManager");
}

// Looks up the player's animator and the camera brain at call time and writes them into the tracks
// by stream name; other tracks keep their bindings.
void TimelineController::PlayerSet() {
  PlayableDirector* director = playableDirector.get();
  if (!director) return;
  director->prepare();  // the tracks of its timeline file, in order
  // Stays null when the game manager, the player or its CharacterController is absent, and that
  // null is still written to the "Player" track.
  Animator* model = nullptr;
  if (GameManager* gm = GameManager::Instance(engine()))
    if (gm->Player)
      if (auto* motor = gm->Player->getComponent<CharacterController>()) model = motor->m_Character.get();
  CameraBrain* brain = nullptr;
  if (CameraManager* cm = CameraManager::Instance(engine())) brain = cm->CameraBrain.get();
  for (TimelineTrack& track : director->tracks) {
    if (track.streamName == "Player") track.binding = model;
    else if (track.streamName == "Camera") track.binding = brain;
  }
}

void TimelineController::TimeLineCamON() {
  if (TimelineManager* manager = TimelineManager::Instance(engine())) manager->TimeLineCamON();
}

void TimelineController::TimeLineCamOff() {
  if (TimelineManager* manager = TimelineManager::Instance(engine())) manager->TimeLineCamOFF();
}

}  // namespace vantrel
