/*
 * Checks how the engine's stock components keep their own state: the clocks of directors, sounds
 * and particle bursts, the typed parameters of an animator, the points of a line and the choice of
 * the main camera. Components are set on objects of a QuietEngine, stepped by frames of 1/60 s
 * unless a test gives another step, and read back. Where an end time matters, the frame counts
 * stop a little before and a little after it, so rounding in the summed time cannot decide the
 * result. Some calls go through callOperation, which finds the operation by its reflected name, so
 * those tests cover the reflected names as well.
 */
#include <gtest/gtest.h>

#include "platform/components/ComponentTestEngine.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/Invoke.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/timeline/PlayableDirector.h"

namespace vantrel {
namespace {

using components_test::QuietEngine;

// Sets the length on the asset itself, so a source that later finds the clip by name plays for
// that length too.
AudioClip* clipNamed(Engine& e, const std::string& name, float length) {
  auto* clip = static_cast<AudioClip*>(e.assets().get(typeOf<AudioClip>(), name));
  clip->length = length;
  return clip;
}

// ---------------------------------------------------------------- PlayableDirector

struct DirectorFixture : QuietEngine {
  PlayableDirector* director = engine.createObject("Cutscene")->addComponent<PlayableDirector>();
  int stops = 0;
  DirectorFixture() {
    // The director already plays by now, started on being added; no frame has run, so the duration
    // still applies from time 0.
    director->setDuration(1.0);
    // The listener holds this fixture's address, so the fixture must stay where it was built for
    // as long as the director can stop.
    director->stopped.addListener([this] { ++stops; });
  }
};

TEST(PlayableDirectorTest, PlaysOnAwakeAndStopsAtItsDuration) {
  DirectorFixture f;
  EXPECT_EQ(f.director->state(), PlayState::Playing);  // playOnAwake, on being added live
  f.frames(30);
  EXPECT_NEAR(f.director->time(), 0.5, 1e-4);
  // This makes 59 frames, or 0.983 s, one frame short of the end; the next two pass it.
  f.frames(29);
  EXPECT_EQ(f.director->state(), PlayState::Playing);
  f.frames(2);
  EXPECT_EQ(f.director->state(), PlayState::Paused);
  // Exactly the duration and not the 61 frames run: the time is held at the end.
  EXPECT_DOUBLE_EQ(f.director->time(), 1.0);
  EXPECT_EQ(f.stops, 1);
  f.frames(10);
  // The stop is reported once, on reaching the end, and not again while the director rests there.
  EXPECT_EQ(f.stops, 1);
  EXPECT_DOUBLE_EQ(f.director->time(), 1.0);

  f.director->play();  // from the end: starts over
  EXPECT_DOUBLE_EQ(f.director->time(), 0.0);
  EXPECT_EQ(f.director->state(), PlayState::Playing);
}

TEST(PlayableDirectorTest, WrapModesAtTheEnd) {
  struct Case {
    DirectorWrapMode mode;
    PlayState state;
    double time;
    int stops;
  };
  // Five frames of 0.25 s run 0.25 s past the 1 s duration. None stops at 1.0 and reports it, Hold
  // stays at 1.0 still counted as playing, and Loop carries the excess over to 0.25. Only None
  // raises the stopped event.
  const Case cases[] = {{DirectorWrapMode::None, PlayState::Paused, 1.0, 1},
                        {DirectorWrapMode::Hold, PlayState::Playing, 1.0, 0},
                        {DirectorWrapMode::Loop, PlayState::Playing, 0.25, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    DirectorFixture f;
    f.director->wrapMode = c.mode;
    f.frames(5, 0.25f);
    EXPECT_EQ(f.director->state(), c.state);
    EXPECT_NEAR(f.director->time(), c.time, 1e-5);
    EXPECT_EQ(f.stops, c.stops);
  }
}

TEST(PlayableDirectorTest, GameTimeDrivesItAndSkippingNearTheEndStillFinishes) {
  DirectorFixture f;
  f.engine.time().timeScale = 0;
  f.frames(30);
  EXPECT_DOUBLE_EQ(f.director->time(), 0.0);
  f.engine.time().timeScale = 1;
  // Leaves 0.1 s, which is six frames: still playing after five, finished after seven.
  f.director->setTime(f.director->duration() - 0.1);
  f.frames(5);
  EXPECT_EQ(f.director->state(), PlayState::Playing);
  f.frames(2);
  EXPECT_EQ(f.director->state(), PlayState::Paused);
  EXPECT_EQ(f.stops, 1);
}

TEST(PlayableDirectorTest, PauseHoldsTimeAndStopRewinds) {
  DirectorFixture f;
  f.frames(15);
  CallResult r = callOperation(*f.director, "Pause", Value());
  ASSERT_EQ(r, CallResult::Done);
  // Read after the pause, so the equality below shows that the 15 frames added nothing.
  double held = f.director->time();
  f.frames(15);
  EXPECT_DOUBLE_EQ(f.director->time(), held);
  callOperation(*f.director, "Resume", Value());
  f.frames(15);
  EXPECT_GT(f.director->time(), held);
  callOperation(*f.director, "Stop", Value());
  EXPECT_DOUBLE_EQ(f.director->time(), 0.0);
  EXPECT_EQ(f.director->state(), PlayState::Paused);
  // One stop in total: Stop raised it, while Pause and Resume did not, although both Pause and
  // Stop leave the state at Paused.
  EXPECT_EQ(f.stops, 1);
  f.director->gameObject().setActive(false);  // an inactive director does not advance
  f.director->play();
  f.frames(15);
  EXPECT_DOUBLE_EQ(f.director->time(), 0.0);
}

// ---------------------------------------------------------------- AudioSource

struct AudioFixture : QuietEngine {
  AudioSource* source = engine.createObject("Speaker")->addComponent<AudioSource>();
  // The source was enabled before it had a clip, so playOnAwake found nothing to start and the
  // tests begin in silence.
  AudioFixture() { source->clip = clipNamed(engine, "Horn", 0.5f); }
};

TEST(AudioSourceTest, PlaysForTheClipLengthInRealTime) {
  AudioFixture f;
  EXPECT_FALSE(f.source->isPlaying());  // the clip came after the enable call
  f.engine.time().timeScale = 0;        // a paused game does not hold sound
  f.source->play();
  // The 0.5 s clip lasts 30 frames: still heard after 27, over after 31.
  f.frames(27);
  EXPECT_TRUE(f.source->isPlaying());
  f.frames(4);
  EXPECT_FALSE(f.source->isPlaying());

  f.source->setPitch(2);  // twice as fast: a quarter second
  f.source->play();
  // At pitch 2 the clip takes 0.25 s, or 15 frames, so 14 and 16 lie on either side of its end.
  f.frames(14);
  EXPECT_TRUE(f.source->isPlaying());
  f.frames(2);
  EXPECT_FALSE(f.source->isPlaying());
}

TEST(AudioSourceTest, LoopingPlaysUntilStoppedAndPauseResumes) {
  AudioFixture f;
  f.source->loop = true;
  f.source->play();
  // Two seconds, four times the clip's length, so only the loop can keep it playing.
  f.frames(120);
  EXPECT_TRUE(f.source->isPlaying());
  f.source->pause();
  // A paused source does not count as playing; isPaused() is what tells it from a stopped one.
  EXPECT_FALSE(f.source->isPlaying());
  EXPECT_TRUE(f.source->isPaused());
  f.source->unPause();
  EXPECT_TRUE(f.source->isPlaying());
  ASSERT_EQ(callOperation(*f.source, "Stop", Value()), CallResult::Done);
  EXPECT_FALSE(f.source->isPlaying());
}

TEST(AudioSourceTest, DisabledSourcesDoNotPlayAndDisablingStops) {
  AudioFixture f;
  f.source->play();
  f.source->setEnabled(false);
  EXPECT_FALSE(f.source->isPlaying());
  // The log is compared as a whole below, so lines from the steps before must be gone.
  f.engine.log().clear();
  f.source->play();
  EXPECT_FALSE(f.source->isPlaying());
  EXPECT_EQ(f.engine.log().lines(),
            std::vector<std::string>{"AudioSource on 'Speaker': Play ignored while disabled or inactive"});
  f.source->setEnabled(true);  // playOnAwake with a clip: plays on enable
  EXPECT_TRUE(f.source->isPlaying());
}

TEST(AudioSourceTest, OneShotsPlayByReferenceOrByName) {
  AudioFixture f;
  // Makes the asset that the one-shot then finds by the name "Beep". Its 0.25 s are 15 frames, so
  // it is over after 16.
  clipNamed(f.engine, "Beep", 0.25f);
  ASSERT_EQ(callOperation(*f.source, "PlayOneShot", Value("Beep")), CallResult::Done);
  EXPECT_TRUE(f.source->isPlaying());
  f.frames(16);
  EXPECT_FALSE(f.source->isPlaying());
  AudioClip* longer = clipNamed(f.engine, "Crash", 1.0f);
  Value ref = Value::reference(Kind::Asset, longer);
  ASSERT_EQ(callOperation(*f.source, "PlayOneShot", ref), CallResult::Done);
  // Horn lasts 0.5 s against Crash's 1 s. After 40 frames (0.67 s) Horn alone would be over, so
  // the sound still playing is Crash, which ends before frame 65.
  f.source->playOneShot(f.source->clip);  // a shorter one does not cut the longer short
  f.frames(40);
  EXPECT_TRUE(f.source->isPlaying());
  f.frames(25);
  EXPECT_FALSE(f.source->isPlaying());
}

TEST(AudioSourceTest, LevelsAreClampedToTheirRanges) {
  AudioFixture f;
  // One value lies above or below each range: volume is cut to 1, spatial blend is raised to 0 and
  // pitch is cut to 3.
  f.source->setVolume(1.5f);
  f.source->setSpatialBlend(-1);
  f.source->setPitch(9);
  EXPECT_FLOAT_EQ(f.source->volume(), 1);
  EXPECT_FLOAT_EQ(f.source->spatialBlend(), 0);
  EXPECT_FLOAT_EQ(f.source->pitch(), 3);
}

// ---------------------------------------------------------------- Animator

TEST(AnimatorTest, ParametersKeepTheKindOfTheirLastWrite) {
  QuietEngine q;
  auto* anim = q.engine.createObject("Worker")->addComponent<Animator>();
  // A parameter nobody has written has no kind, yet reading it as a float gives 0 and does not
  // create an error value.
  EXPECT_TRUE(anim->parameter("Speed").isNone());
  EXPECT_FLOAT_EQ(anim->getFloat("Speed"), 0);
  anim->setFloat("Speed", 2.5f);
  anim->setInteger("pose", 7);
  anim->setBool("Grounded", true);
  EXPECT_EQ(anim->parameter("Speed").kind(), Kind::Float);
  EXPECT_FLOAT_EQ(anim->parameter("Speed").asFloat(), 2.5f);
  EXPECT_EQ(anim->parameter("pose").asInt(), 7);
  EXPECT_TRUE(anim->getBool("Grounded"));
  EXPECT_EQ(anim->getInteger("Grounded"), 0);  // another kind reads as zero
  // The write replaces the kind along with the value, so the bool read below gives false although
  // true was stored earlier.
  anim->setInteger("Grounded", 3);
  EXPECT_EQ(anim->parameter("Grounded").kind(), Kind::Int);
  EXPECT_FALSE(anim->getBool("Grounded"));

  ASSERT_EQ(callOperation(*anim, "SetTrigger", Value("Jump")), CallResult::Done);
  EXPECT_TRUE(anim->getBool("Jump"));
  callOperation(*anim, "ResetTrigger", Value("Jump"));
  EXPECT_FALSE(anim->getBool("Jump"));
  callOperation(*anim, "Play", Value("Dialog up"));
  EXPECT_EQ(anim->currentState(), "Dialog up");
}

// ---------------------------------------------------------------- ParticleSystem

TEST(ParticleSystemTest, EmitsCountOnActiveObjectsOnly) {
  QuietEngine q;
  auto* dust = q.engine.createObject("Dust")->addComponent<ParticleSystem>();
  EXPECT_TRUE(dust->isPlaying());
  ASSERT_EQ(callOperation(*dust, "Emit", Value(3)), CallResult::Done);
  // This form carries its own position and rotation for the burst, which the system remembers; the
  // count of 1 joins the 3 emitted by name.
  dust->emit({Vector3{1, 2, 3}, Vector3{0, 90, 0}}, 1);
  EXPECT_EQ(dust->emittedCount(), 4);
  EXPECT_EQ(dust->lastEmitPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(dust->lastEmitRotation(), (Vector3{0, 90, 0}));
  // A negative count adds nothing, and neither does a call on an inactive object, so the total
  // stays at 4.
  dust->emit(-2);
  dust->gameObject().setActive(false);
  dust->emit(5);
  EXPECT_EQ(dust->emittedCount(), 4);
  dust->clear();
  EXPECT_EQ(dust->emittedCount(), 0);
}

TEST(ParticleSystemTest, ANonLoopingSystemStopsAfterItsDuration) {
  QuietEngine q;
  auto* burst = q.engine.createObject("Burst")->addComponent<ParticleSystem>();
  burst->looping = false;
  burst->duration = 0.5f;
  // The system has been playing since it was added, so play() is called again once the new
  // settings are in place.
  burst->play();
  // The 0.5 s duration is 30 frames, so 29 and 31 lie on either side of its end.
  q.frames(29);
  EXPECT_TRUE(burst->isPlaying());
  q.frames(2);
  EXPECT_FALSE(burst->isPlaying());
  burst->looping = true;
  burst->play();
  // One second is twice the duration; a looping system runs on until it is stopped.
  q.frames(60);
  EXPECT_TRUE(burst->isPlaying());
  callOperation(*burst, "Stop", Value());
  EXPECT_FALSE(burst->isPlaying());
}

// ---------------------------------------------------------------- LineRenderer

TEST(LineRendererTest, PositionCountResizesAndBadIndicesAreRefused) {
  QuietEngine q;
  auto* line = q.engine.createObject("Path")->addComponent<LineRenderer>();
  // Valid indices are now 0 to 2, and points not set yet read as zero.
  line->setPositionCount(3);
  line->setPosition(2, {1, 0, 4});
  EXPECT_EQ(line->getPosition(2), (Vector3{1, 0, 4}));
  EXPECT_EQ(line->getPosition(0), Vector3{});
  q.engine.log().clear();
  // Index 3 is the first one past the end. The write is refused with a log line and does not grow
  // the line.
  line->setPosition(3, {9, 9, 9});
  EXPECT_EQ(q.engine.log().lines(),
            std::vector<std::string>{"LineRenderer on 'Path': position index 3 is out of range (3 positions)"});
  // Reading out of range gives a zero vector, and not the refused {9, 9, 9}.
  EXPECT_EQ(line->getPosition(3), Vector3{});
  line->setPositionCount(1);
  EXPECT_EQ(line->positionCount(), 1);
  // A negative count is taken as 0.
  line->setPositionCount(-4);
  EXPECT_EQ(line->positionCount(), 0);
}

// ---------------------------------------------------------------- Camera

TEST(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  QuietEngine q;
  EXPECT_EQ(Camera::main(q.engine), nullptr);
  // Made before the tagged cameras, so going by order alone would pick this one.
  auto* untagged = q.engine.createObject("Hud Camera")->addComponent<Camera>();
  GameObject* a = q.engine.createObject("A");
  GameObject* b = q.engine.createObject("B");
  a->setTag("MainCamera");
  b->setTag("MainCamera");
  auto* first = a->addComponent<Camera>();
  auto* second = b->addComponent<Camera>();
  EXPECT_EQ(Camera::main(q.engine), first);
  first->setEnabled(false);
  EXPECT_EQ(Camera::main(q.engine), second);
  // With no tagged camera left active the answer is null; the untagged one does not step in.
  b->setActive(false);
  EXPECT_EQ(Camera::main(q.engine), nullptr);
  EXPECT_FLOAT_EQ(untagged->fieldOfView, 60);
}

TEST(CameraTest, MainIsTheFirstInLoadOrderAmongTaggedObjectsAndTheirCameras) {
  QuietEngine q;
  GameObject* rig = q.engine.createObject("Rig");
  rig->setTag("MainCamera");  // tagged, without a camera of its own
  // The children carry the tag like the rig itself, so only order and enabled state can decide
  // between their cameras.
  auto child = [&](const char* name) {
    GameObject* go = q.engine.createObject(name);
    go->transform().setParent(&rig->transform(), false);
    go->setTag("MainCamera");
    return go;
  };
  GameObject* x = child("X");
  GameObject* y = child("Y");
  auto* xOff = x->addComponent<Camera>();
  auto* xOn = x->addComponent<Camera>();
  auto* yCam = y->addComponent<Camera>();
  // Its camera comes after the ones under the rig, so it wins only when none of those can.
  GameObject* later = q.engine.createObject("Later");  // a root after the rig
  later->setTag("MainCamera");
  auto* laterCam = later->addComponent<Camera>();
  xOff->setEnabled(false);
  EXPECT_EQ(Camera::main(q.engine), xOn);  // the object's second camera, before its sibling's
  // Puts Y ahead of X under the rig. The order follows the current hierarchy and not the order of
  // creation.
  y->transform().setSiblingIndex(0);
  EXPECT_EQ(Camera::main(q.engine), yCam);
  y->setTag("Untagged");
  EXPECT_EQ(Camera::main(q.engine), xOn);
  // The children are not switched off themselves, but an inactive parent takes them out too, which
  // leaves the later root.
  rig->setActive(false);
  EXPECT_EQ(Camera::main(q.engine), laterCam);
}

}  // namespace
}  // namespace vantrel
