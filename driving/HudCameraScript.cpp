/*
 * Runs the countdown, lives, pedals, camera views and sounds of one level. awake() creates the
 * audio channels, start() fills time and lives from the stored level, and update() then refreshes
 * the vehicle, settles the outcome and reads touches, mouse and buttons, in that order. The time
 * bar, the lives and endPosition are the state that ends a level: gameCalculation() tests them and
 * hands the outcome to finish(), which stores it and requests the result scene. Lives go down in
 * consumeLife(), which blocks itself until a delayed callback lifts the block.
 */
#include "driving/HudCameraScript.h"

#include <cmath>

#include "core/PrefKeys.h"
#include "driving/DriveScript.h"
#include "driving/DrivingUtil.h"
#include "driving/SmoothFollowScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(HudCameraScript)

void HudCameraScript::reflect(TypeBuilder<HudCameraScript>& t) {
  using H = HudCameraScript;
  t.field("HudCamera", &H::HudCamera);
  t.field("pauseButton", &H::pauseButton);
  t.field("cameraButton", &H::cameraButton);
  t.field("breakButton", &H::breakButton);
  t.field("race", &H::race);
  t.field("Vehicels", &H::Vehicels);
  t.field("timeBar", &H::timeBar);
  t.field("lifesNumber", &H::lifesNumber);
  t.field("levelStrip", &H::levelStrip);
  t.field("objectiveDialog", &H::objectiveDialog);
  t.field("objectiveText", &H::objectiveText);
  t.field("outsideView", &H::outsideView);
  t.field("pauseMenu", &H::pauseMenu);
  t.field("hudObj", &H::hudObj);
  t.field("Vehicle", &H::Vehicle);
  t.field("OutSideCamera", &H::OutSideCamera);
  t.field("InSideCameras", &H::InSideCameras);
  t.field("steering", &H::steering);
  t.field("GeneralHelp", &H::GeneralHelp);
  t.field("CameraTarget", &H::CameraTarget);
  t.field("isPause", &H::isPause);
  t.field("gameOver", &H::gameOver);
  t.field("cameraPosition", &H::cameraPosition);
  t.field("endPosition", &H::endPosition);
  t.field("mytime", &H::mytime);
  t.field("timeBarValue", &H::timeBarValue);
  t.field("totalTime", &H::totalTime);
  t.field("lifes", &H::lifes);
  t.field("earning", &H::earning);
  t.field("driveScript", &H::driveScript);
  t.field("smoothFollowScript", &H::smoothFollowScript);
  t.field("sirenClip", &H::sirenClip);
  t.field("breakClip", &H::breakClip);
  t.field("busStartClip", &H::busStartClip);
  t.field("busSoundClip", &H::busSoundClip);
  t.field("crashSoundClip", &H::crashSoundClip);
  t.field("ParkingClip", &H::ParkingClip);
  t.privateField("mAudioSource", &H::mAudioSource);
  t.privateField("mAudioSource1", &H::mAudioSource1);
  t.privateField("mAudioSource2", &H::mAudioSource2);
  t.privateField("consumeLifeFlag", &H::consumeLifeFlag);
  t.field("change", &H::change);
  t.field("excavatorSOund", &H::excavatorSOund);
  t.field("sandinTruck", &H::sandinTruck);
  t.op("consumeLife", &H::consumeLife);
  // consumeLife() refers to this one by its string name, in invoke() and in its last pulse, so a
  // rename has to change those too.
  t.op("setConsumeLifeFlag", &H::setConsumeLifeFlag);
  t.op("pauseFunction", &H::pauseFunction);
  t.op("resumeFunction", &H::resumeFunction);
  t.op("switchCameraFunction", &H::switchCameraFunction);
  t.op("showObjectiveBar", &H::showObjectiveBar);
  t.op("hideObjectiveBar", &H::hideObjectiveBar);
  t.op("showObjectiveBar2", &H::showObjectiveBar2);
  t.op("playBreakSound", &H::playBreakSound);
  t.op("BusStopFunction", &H::BusStopFunction);
  t.op("playSiren", &H::playSiren);
  t.op("stopSiren", &H::stopSiren);
  t.op("playCrashSound", &H::playCrashSound);
  t.op("playBusStart", &H::playBusStart);
  t.op("playBusSound", &H::playBusSound);
  t.op("stopBusSound", &H::stopBusSound);
  t.op("playParkingSound", &H::playParkingSound);
  t.op("checkVehicles", &H::checkVehicles);
  t.op("set_Vehicles_Inactive", &H::set_Vehicles_Inactive);
  t.op("gameCalculation", &H::gameCalculation);
}

// Takes the first row whose last level is not below the given one: level 5 passes the rows ending
// at 0 and 4 and gets 200 seconds and 2 lives from the row ending at 6. The outputs stay untouched
// when it returns false.
bool HudCameraScript::levelTable(int level, float* time, int* lives) {
  struct Row {
    // The highest level a row covers. Rows must stay in rising order, because the first match
    // wins.
    int last;
    float time;
    int lives;
  };
  static constexpr Row rows[] = {{0, 90, 5},  {4, 150, 2}, {6, 200, 2},  {7, 250, 2},
                                 {8, 300, 2}, {9, 350, 2}, {10, 400, 2}, {20, 500, 1}};
  if (level < 0 || level > 20) return false;
  for (const Row& r : rows) {
    if (level <= r.last) {
      *time = r.time;
      *lives = r.lives;
      return true;
    }
  }
  return false;
}

// The ranges share their ends and a later test overwrites an earlier one, so exactly 0.5 pays 120
// and exactly 0.3 pays 90. A fraction below 0 also returns the current value.
int HudCameraScript::earningFor(float f, int current) {
  int e = current;
  if (f >= 0.5f && f <= 0.9f) e = 150;
  if (f >= 0.3f && f <= 0.5f) e = 120;
  if (f >= 0.0f && f <= 0.3f) e = 90;
  return e;
}

void HudCameraScript::awake() {
  // Must come before checkVehicles(), which does nothing unless the stored vehicle is 1.
  PrefKeys::setInt(engine().prefs(), PrefKeys::Vehicle, 1);
  // The siren, crash and parking channels exist before anything in the level can play.
  auto channel = [this] {
    AudioSource* a = gameObject().addComponent<AudioSource>();
    a->playOnAwake = false;
    return Ref<AudioSource>(a);
  };
  mAudioSource = channel();
  mAudioSource1 = channel();
  mAudioSource2 = channel();
  checkVehicles();
}

void HudCameraScript::start() {
  Engine& e = engine();
  driving::applySoundSetting(e);
  const int level = PrefKeys::getInt(e.prefs(), PrefKeys::Level);
  float time = 0;
  int lives = 0;
  // For a level outside the table, mytime and lifes keep the values they already had, such as
  // those set in the scene.
  if (levelTable(level, &time, &lives)) {
    mytime = time;
    lifes = lives;
  }
  consumeLifeFlag = true;
  timeBarValue = 1;
  // Read after the table has set mytime, since the time bar is the share of this total still left.
  totalTime = mytime;
  // Lets the next checkVehicles(), in the first update, pick the vehicle and its camera target.
  change = true;
  // Needed before the switchCameraFunction() call below, which sets the distance and height on
  // this script.
  smoothFollowScript = OutSideCamera ? OutSideCamera->getComponent<SmoothFollowScript>() : nullptr;
  driving::setLabel(objectiveText.get(), " " + driving::numberText(mytime) + " Sec");
  driving::setSprite(levelStrip.get(),
                     driving::loadSprite(e, "2D/LevelSelection/Levels Text/l" + std::to_string(level)));
  driving::moveAxis(levelStrip.get(), 'x', 0, 1, 1, EaseType::easeOutBack);
  driving::moveAxis(levelStrip.get(), 'x', -8, 1, 2, EaseType::easeInBack);
  if (level == 1) {
    driving::moveAxis(GeneralHelp.get(), 'x', 0, 1, 3, EaseType::easeOutBack);
    driving::moveAxis(GeneralHelp.get(), 'x', -8, 1, 6, EaseType::easeInBack);
  }
  // The switch applies the view numbered here and stores the next, so the level opens in view 1
  // and the first press of the camera button gives view 2.
  cameraPosition = 1;
  switchCameraFunction();
}

void HudCameraScript::update() {
  Engine& e = engine();
  // The pause button of a controller (Start) or of the keyboard (P).
  // Escape goes back one step: into the pause menu, and out of it again.
  if (e.input().getButtonDown("Pause") || e.input().getKeyDown("escape")) isPause ? resumeFunction() : pauseFunction();
  checkVehicles();
  // Read again each frame, after checkVehicles() may have changed Vehicle, so the pedals and the
  // engine pitch work on the current vehicle.
  driveScript = driving::driveScriptOf(Vehicle.get());
  gameCalculation();

  // Pedals: touches on the pedal sprites, seen by the HUD camera.
  const auto& touches = e.input().touches();
  int tracked = 0;
  for (int i = 0; i < static_cast<int>(touches.size()); ++i) {
    const Touch& touch = touches[static_cast<size_t>(i)];
    auto hit = driving::rayFromCamera(HudCamera.get(), touch.position);
    if (!hit) continue;
    if (touch.phase == TouchPhase::Began) {
      touchBegainFunctions(*hit);
      tracked = i;
    }
    if (i == tracked && touch.phase == TouchPhase::Ended) {
      touchEndFunctions(*hit);
      tracked = i;
    }
  }

  // With no touches, the mouse works the pedals as a finger would: pressed on a pedal it
  // holds it, released anywhere it lets go (a desktop window has no touch screen).
  if (touches.empty()) {
    const auto& in = e.input();
    if (in.pointerDown()) {
      if (auto hit = driving::rayFromCamera(HudCamera.get(), in.pointerPosition())) {
        GameObject* obj = driving::hitObject(*hit);
        // Remembers whether the press began on a pedal, so that releasing a press made elsewhere
        // on the HUD doesn't let go of the pedals.
        pointerOnPedal_ = obj && ((race && obj == race.get()) || (breakButton && obj == breakButton.get()));
        if (pointerOnPedal_) touchBegainFunctions(*hit);
      }
    } else if (in.pointerUp() && pointerOnPedal_) {
      pointerOnPedal_ = false;
      // An empty hit will do, because touchEndFunctions() ignores its argument and the pointer may
      // be over nothing by now.
      touchEndFunctions(RaycastHit{});
    }
  }

  // HUD buttons under the pointer, on release.
  if (e.input().pointerUp() && !isPause) {
    if (auto hit = driving::rayFromCamera(HudCamera.get(), e.input().pointerPosition())) BtnFunctions(*hit);
  }

  if (timeBar) timeBar->transform().setLocalScale(Vector3(timeBarValue, 1, 1));
  // This label shows the whole seconds left, not the lives: 89.7 reads 89.
  driving::setLabel(lifesNumber.get(), std::to_string(mathf::toIntSaturated(std::trunc(mytime))));
}

void HudCameraScript::checkVehicles() {
  // The change flag makes this a one-time pick: it is cleared below, and the calls made every
  // frame return here until something sets it again.
  if (PrefKeys::getInt(engine().prefs(), PrefKeys::Vehicle) != 1 || !change) return;
  CameraTarget = engine().findWithTag("CameraTarget");
  Vehicle = Vehicels.empty() ? nullptr : Vehicels[0].get();
  driveScript = driving::driveScriptOf(Vehicle.get());
  change = false;
}

// Can run on several frames, and more than once in a frame, before the scene changes. The values
// are written each time, so the last call decides the outcome, while the scene is requested once.
void HudCameraScript::finish(int earn, int time, const char* outcome) {
  PrefStore& p = engine().prefs();
  PrefKeys::setInt(p, PrefKeys::Earning, earn);
  PrefKeys::setInt(p, PrefKeys::Time, time);
  PrefKeys::setString(p, PrefKeys::GameOver, outcome);
  // One request is enough: the load happens after this frame whatever else asks for it.
  if (!resultRequested_) engine().scenes().loadScene("Game Over");
  resultRequested_ = true;
}

void HudCameraScript::gameCalculation() {
  const float dt = engine().time().deltaTime;
  // Pausing holds the countdown here.
  if (!isPause) mytime -= dt;
  // Frozen once the game is over. With a total of zero the division is skipped and the bar keeps
  // its value, so the 1 from start() never runs down to a time-up.
  if (!gameOver && totalTime > 0) timeBarValue = (mytime - dt) / totalTime;
  // Pays the earning worked out at the end of the previous frame, as this frame's is computed
  // further down.
  if (endPosition && !gameOver)
    finish(earning, mathf::toIntSaturated(std::trunc(mytime)), "LevelComplete");
  if (timeBarValue <= 0) {
    // Keeps later frames from storing a completion over this outcome.
    gameOver = true;
    finish(0, 0, "TimeUp");
  }
  // Tested after the time, so when both run out in one frame the stored outcome is the crash.
  if (lifes <= 0) {
    gameOver = true;
    finish(0, 0, "Crash");
  }
  // With 60 of 150 seconds left the fraction is about 0.4, which sets the earning to 120.
  earning = earningFor(timeBarValue, earning);

  if (AudioSource* a = engineAudio()) {
    const bool racing = driveScript && driveScript->raceOn;
    // The pitch moves 0.01 per frame, so it takes about 100 frames to climb from 1 to 2 while
    // racing, and as many to fall back.
    if (a->pitch() <= 2 && racing) a->setPitch(a->pitch() + 0.01f);
    if (a->pitch() > 1 && !racing) a->setPitch(a->pitch() - 0.01f);
  }
}

// The engine sound lives on the vehicle, not on this object. The result is null without a vehicle
// or without a source on it, so callers test it.
AudioSource* HudCameraScript::engineAudio() const {
  return Vehicle ? Vehicle->getComponent<AudioSource>() : nullptr;
}

void HudCameraScript::touchBegainFunctions(const RaycastHit& hit) {
  GameObject* obj = driving::hitObject(hit);
  if (!obj) return;
  if (race && obj == race.get()) {
    driving::setSprite(race.get(), driving::loadSprite(engine(), "2D/GamePlay/Race Right1"));
    if (driveScript) driveScript->pressForward();
  } else if (breakButton && obj == breakButton.get()) {
    driving::setSprite(breakButton.get(), driving::loadSprite(engine(), "2D/GamePlay/Break1"));
    // This pedal asks for reverse; applyBreak() is used for pausing and for bus stops instead.
    if (driveScript) driveScript->pressReverse();
  }
}

// Lets go of both pedals whichever one was held, restoring both sprites and releasing the vehicle.
void HudCameraScript::touchEndFunctions(const RaycastHit&) {
  driving::setSprite(race.get(), driving::loadSprite(engine(), "2D/GamePlay/Race Right"));
  driving::setSprite(breakButton.get(), driving::loadSprite(engine(), "2D/GamePlay/Break"));
  if (driveScript) driveScript->release();
}

void HudCameraScript::BtnFunctions(const RaycastHit& hit) {
  GameObject* obj = driving::hitObject(hit);
  if (!obj) return;
  if (pauseButton && obj == pauseButton.get()) pauseFunction();
  if (cameraButton && obj == cameraButton.get()) switchCameraFunction();
}

void HudCameraScript::consumeLife() {
  // While the flag is down further crashes cost nothing, so one collision reported several times
  // takes a single life.
  if (!consumeLifeFlag) return;
  if (mAudioSource1 && crashSoundClip) mAudioSource1->playOneShot(crashSoundClip);
  consumeLifeFlag = false;
  lifes -= 1;
  if (!lifesNumber) {
    // Without the counter there is no pulse to end the pause between losses.
    invoke("setConsumeLifeFlag", 1.2f);
    return;
  }
  // The object that receives the setConsumeLifeFlag callback from the last pulse; this component's
  // own object stands in when none has that name.
  GameObject* hud = engine().find("Hud Camera");
  if (!hud) hud = &gameObject();
  driving::scaleXY(lifesNumber.get(), 0.2f, 0.3f, 0.0f, EaseType::easeInBack);
  driving::scaleXY(lifesNumber.get(), 0.1f, 0.3f, 0.3f, EaseType::easeInBack);
  driving::scaleXY(lifesNumber.get(), 0.2f, 0.3f, 0.6f, EaseType::easeInBack);
  driving::scaleXY(lifesNumber.get(), 0.1f, 0.3f, 0.9f, EaseType::easeInBack, "setConsumeLifeFlag", hud);
}

void HudCameraScript::setConsumeLifeFlag() { consumeLifeFlag = true; }

void HudCameraScript::pauseFunction() {
  // Muted rather than stopped, so resuming only has to turn the volume up again.
  if (AudioSource* a = engineAudio()) a->setVolume(0);
  // Holds the countdown and blocks the HUD buttons; the engine's own clock isn't touched here.
  isPause = true;
  if (driveScript) driveScript->applyBreak();
  driving::show(hudObj.get(), false);
  driving::show(pauseMenu.get(), true);
}

void HudCameraScript::resumeFunction() {
  // Goes to full volume, not to whatever the volume was before the pause.
  if (AudioSource* a = engineAudio()) a->setVolume(1);
  isPause = false;
  if (driveScript) driveScript->brake = 0;
  driving::show(hudObj.get(), true);
  driving::show(pauseMenu.get(), false);
}

// Each call applies the view in cameraPosition and stores the next one, from 1 to 6 and back to 1.
// Views 1 to 5 use the outside camera, and view 6 goes inside. Any other number changes neither
// the view nor the position.
void HudCameraScript::switchCameraFunction() {
  CameraTarget = engine().findWithTag("CameraTarget");
  auto pivot = [this](Vector3 euler) {
    if (CameraTarget) CameraTarget->transform().setLocalEulerAngles(euler);
  };
  auto follow = [this](float distance, float height) {
    if (!smoothFollowScript) return;
    smoothFollowScript->distance = distance;
    smoothFollowScript->height = height;
  };
  GameObject* inside = InSideCameras.empty() ? nullptr : InSideCameras[0].get();
  switch (cameraPosition) {
    case 1:
      pivot({25, 0, 0});
      follow(18, 3.5f);
      driving::show(OutSideCamera.get(), true);
      driving::show(outsideView.get(), true);
      driving::show(inside, false);
      cameraPosition = 2;
      break;
    case 2:
      // Only moves closer, from 18 to 7; the 25 degree tilt set by view 1 stays.
      follow(7, 3.5f);
      cameraPosition = 3;
      break;
    case 3:
      pivot({0, 70, 0});
      follow(15, 8);
      cameraPosition = 4;
      break;
    case 4:
      pivot({0, -80, 0});
      follow(15, 8);
      cameraPosition = 5;
      break;
    case 5:
      pivot({0, 0, 0});
      follow(7, 10);
      cameraPosition = 6;
      break;
    case 6:
      // Views 2 to 5 don't turn the outside camera on themselves, so after this the cycle has to
      // pass through view 1, which shows it again and hides the inside one.
      driving::show(OutSideCamera.get(), false);
      driving::show(outsideView.get(), false);
      if (PrefKeys::getInt(engine().prefs(), PrefKeys::Vehicle) == 1) driving::show(inside, true);
      cameraPosition = 1;
      break;
    default:
      break;
  }
}

void HudCameraScript::showObjectiveBar() {
  driving::moveAxis(objectiveDialog.get(), 'x', 0, 1, 1, EaseType::easeOutBack);
  driving::moveAxis(objectiveDialog.get(), 'x', -8, 1, 3, EaseType::easeInBack);
}

void HudCameraScript::hideObjectiveBar() {
  // Tested here because the dialog's position is read next.
  if (!objectiveDialog) return;
  // The drop is relative to where the dialog stands now: from a y of 2 it goes to -3.
  const float y = objectiveDialog->transform().position().y;
  driving::moveAxis(objectiveDialog.get(), 'y', y - 5, 1, 1.5f, EaseType::easeInBack);
}

void HudCameraScript::BusStopFunction() {
  if (driveScript) driveScript->applyBreak();
}

void HudCameraScript::playSiren() {
  if (!mAudioSource) return;
  mAudioSource->clip = sirenClip;
  mAudioSource->rolloffMode = AudioRolloffMode::Linear;
  // Repeats until stopSiren() is called.
  mAudioSource->loop = true;
  mAudioSource->play();
}

void HudCameraScript::stopSiren() {
  if (mAudioSource) mAudioSource->stop();
}

void HudCameraScript::playCrashSound() {
  if (mAudioSource1 && crashSoundClip) mAudioSource1->playOneShot(crashSoundClip);
}

void HudCameraScript::playParkingSound() {
  if (mAudioSource2 && ParkingClip) mAudioSource2->playOneShot(ParkingClip);
}

void HudCameraScript::playBusStart() {
  if (AudioSource* a = engineAudio(); a && busStartClip) a->playOneShot(busStartClip);
}

void HudCameraScript::playBusSound() {
  // Starts the clip the vehicle's source already holds.
  if (AudioSource* a = engineAudio()) a->play();
}

void HudCameraScript::stopBusSound() {
  if (AudioSource* a = engineAudio()) a->stop();
}

void HudCameraScript::set_Vehicles_Inactive() {
  // Covers at most the first two vehicles, and disables just their drive scripts; the objects
  // themselves stay active.
  for (size_t i = 0; i < 2 && i < Vehicels.size(); ++i)
    if (DriveScript* d = driving::driveScriptOf(Vehicels[i].get())) d->setEnabled(false);
}

}  // namespace vantrel
