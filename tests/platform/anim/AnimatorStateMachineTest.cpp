/*
 * Runs an Animator on controllers written as JSON into a temporary content folder and checks what
 * states, fades, root motion, events and state behaviours do frame by frame. A test builds an
 * AnimFixture, asks the engine's assets for a controller by file name, hands it to the animator
 * and then steps frames of 1/60 s. The helper behaviours report through the engine's trace, which
 * the tests compare as a whole list, so the order and number of calls count as much as their text.
 * A controller file has to be written, and the behaviour types it names registered, before the
 * controller is asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/reflect/Reflect.h"
#include "support/EngineTestSupport.h"

namespace vantrel {

// Records the state callbacks it gets as "label enter State@layer".
class TestStateProbe : public StateMachineBehaviour {
  VANTREL_TYPE(TestStateProbe, StateMachineBehaviour)
 public:
  // Filled from the "fields" object beside the behaviour's type in the controller file, through
  // the name given in reflect().
  std::string label;
  void onStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override { note(a, "enter", s, layer); }
  // Counted and not traced: a line for each frame would break the tests that compare the full
  // trace with just enter and exit.
  void onStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
  void onStateExit(Animator& a, const AnimatorStateInfo& s, int layer) override { note(a, "exit", s, layer); }
  int updates = 0;

 private:
  // With label "jump", entering state Jump in layer 0 records "jump enter Jump@0".
  void note(Animator& a, const char* what, const AnimatorStateInfo& s, int layer) {
    testing::trace(a.engine(), label + " " + what + " " + s.name + "@" + std::to_string(layer));
  }
};
VANTREL_DEFINE_TYPE(TestStateProbe)
void TestStateProbe::reflect(TypeBuilder<TestStateProbe>& t) { t.field("label", &TestStateProbe::label); }

// Stops the animator's machine from inside its own state callback.
class MachineStopper : public StateMachineBehaviour {
  VANTREL_TYPE(MachineStopper, StateMachineBehaviour)
 public:
  // Clears the controller while the machine is still inside the enter call, so the caller must
  // cope with its states going away under it.
  void onStateEnter(Animator& a, const AnimatorStateInfo&, int) override { a.setRuntimeAnimatorController(nullptr); }
};
VANTREL_DEFINE_TYPE(MachineStopper)
void MachineStopper::reflect(TypeBuilder<MachineStopper>&) {}

// Receives the walk cycle's animation events.
class FootSteps : public Behaviour {
  VANTREL_TYPE(FootSteps, Behaviour)
 public:
  void FootL() { testing::trace(engine(), "FootL"); }
  // The event's "argument" arrives as the int, so the walk cycle's second event records "FootR 2".
  void FootR(int strength) { testing::trace(engine(), "FootR " + std::to_string(strength)); }
};
VANTREL_DEFINE_TYPE(FootSteps)
void FootSteps::reflect(TypeBuilder<FootSteps>& t) {
  // Events find their receiver by these operation names, so they must match the "function" strings
  // in the controller text.
  t.op("FootL", &FootSteps::FootL);
  t.op("FootR", &FootSteps::FootR);
}

// Takes the root motion itself.
class RootMotionTaker : public Behaviour, public AnimatorMoveHandler {
 public:
  // Sum of the per-frame deltas, so it equals the distance the object would have moved by itself.
  Vector3 taken;
  void onAnimatorMove(Animator& a) override { taken += a.deltaPosition(); }
};

namespace {

// Idle loops over 2 s without root speed, and Walk loops over 1 s at 1.5 m/s with events a quarter
// and three quarters through. Jump can be reached from any state, plays once for 0.5 s and leaves
// at its end without a fade. Land has no transition in or out, so only a direct call gets there.
// The Face layer names no default state. The frame counts in the tests below are worked out from
// these lengths, so a change here changes them too.
const char* kWalkerController = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Jump", "type": "trigger"},
                 {"name": "Mode", "type": "int", "default": 2}, {"name": "Grounded", "type": "bool", "default": true}],
  "layers": [{
    "name": "Base Layer", "defaultState": "Idle",
    "anyState": [{"to": "Jump", "duration": 0.1, "conditions": [{"parameter": "Jump", "mode": "If"}]}],
    "states": [
      {"name": "Idle", "length": 2,
       "transitions": [{"to": "Walk", "duration": 0.5, "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]}]},
      {"name": "Walk", "length": 1, "rootSpeed": 1.5,
       "events": [{"time": 0.25, "function": "FootL"}, {"time": 0.75, "function": "FootR", "argument": 2}],
       "transitions": [{"to": "Idle", "duration": 0.25, "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]}]},
      {"name": "Jump", "length": 0.5, "loop": false,
       "behaviours": [{"type": "TestStateProbe", "fields": {"label": "jump"}}],
       "transitions": [{"to": "Idle", "duration": 0, "exitTime": 1}]},
      {"name": "Land", "length": 0.4, "loop": false}
    ]}, {
    "name": "Face", "states": [{"name": "Blink", "length": 3}]
  }]
})";

struct AnimFixture {
  // Declared before the engine, whose configuration is made from it; members are destroyed in
  // reverse, so the folder also outlives the engine.
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  GameObject* walker = engine.createObject("Walker");
  Animator* anim = walker->addComponent<Animator>();

  AnimFixture() {
    // Controller files name behaviours by type name, and a name that is not known as a state
    // machine behaviour makes the load fail.
    registerType<TestStateProbe>();
    registerType<MachineStopper>();
    testing::writeFile(dir.path / "content" / "missions" / "animators" / "Walker.json", kWalkerController);
  }
  AnimatorController* controller(const std::string& name) {
    // The cast is right only because typeOf asks for the same type; change the two together.
    return static_cast<AnimatorController*>(engine.assets().get(typeOf<AnimatorController>(), name));
  }
  // Sixty frames make one second of game time.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
  }
};

TEST(AnimatorStateMachineTest, AControllerFileGivesStatesAndParameterDefaults) {
  AnimFixture f;
  f.anim->setRuntimeAnimatorController(f.controller("Walker"));
  EXPECT_TRUE(testing::errors(f.engine).empty());
  EXPECT_EQ(f.anim->currentState(), "Idle");
  EXPECT_EQ(f.anim->layerCount(), 2);
  EXPECT_EQ(f.anim->getLayerIndex("Face"), 1);
  EXPECT_EQ(f.anim->getCurrentAnimatorStateInfo(1).name, "Blink");  // no default: the first state
  EXPECT_EQ(f.anim->getInteger("Mode"), 2);
  EXPECT_TRUE(f.anim->getBool("Grounded"));
  // Speed has no default in the file, yet its declared type already gives it a kind before
  // anything is written.
  EXPECT_EQ(f.anim->parameter("Speed").kind(), Kind::Float);
  f.frames(30);
  AnimatorStateInfo idle = f.anim->getCurrentAnimatorStateInfo();
  EXPECT_NEAR(idle.normalizedTime, 0.25f, 1e-3f);  // half a second of a 2 s clip
  EXPECT_TRUE(idle.loop);
}

TEST(AnimatorStateMachineTest, ParameterConditionsCrossFadeAndRootMotionMovesTheObject) {
  AnimFixture f;
  f.anim->setRuntimeAnimatorController(f.controller("Walker"));
  f.anim->applyRootMotion = true;
  f.frames(5);
  EXPECT_EQ(f.walker->transform().position(), Vector3::zero());  // idle has no root speed
  f.anim->setFloat("Speed", 1);
  f.frames(1);
  EXPECT_EQ(f.anim->currentState(), "Walk");
  EXPECT_TRUE(f.anim->isInTransition());
  // The fade still runs 30 frames after the write and is over at the 31st: the frame that takes
  // the transition does not count toward the 0.5 s.
  f.frames(29);  // the fade of 0.5 s blends the root speed up from 0
  EXPECT_TRUE(f.anim->isInTransition());
  float duringFade = f.walker->transform().position().z;
  EXPECT_GT(duringFade, 0.1f);
  // Full speed for 0.5 s would cover 0.75 m, and a straight ramp from 0 covers half of that. Over
  // 29 frames the ramp gives about 0.36 m, just under the bound of 0.375, while walking without a
  // blend would give 0.725 m.
  EXPECT_LT(duringFade, 0.75f * 0.5f);
  f.frames(1);
  EXPECT_FALSE(f.anim->isInTransition());
  // Measured from the end of the fade, so the next 60 frames run at the full root speed and cover
  // 1.5 m.
  float z0 = f.walker->transform().position().z;
  f.frames(60);
  EXPECT_NEAR(f.walker->transform().position().z - z0, 1.5f, 1e-3f);  // walking at 1.5 m/s
  EXPECT_NEAR(f.anim->velocity().z, 1.5f, 1e-3f);

  f.anim->speed = 2;  // playback speed scales the root motion
  // A quarter turn about y points the object's forward along x. The walk so far ran along z, so x
  // still starts at 0.
  f.walker->transform().setEulerAngles({0, 90, 0});
  // Half a second at 1.5 m/s and double playback speed covers 1.5 m.
  f.frames(30);
  EXPECT_NEAR(f.walker->transform().position().x, 1.5f, 1e-3f);  // along the object's forward

  f.anim->setFloat("Speed", 0);
  // One frame is enough although the fade back takes 0.25 s, because currentState() names the
  // target as soon as the transition starts.
  f.frames(1);
  EXPECT_EQ(f.anim->currentState(), "Idle");
}

TEST(AnimatorStateMachineTest, AMoveHandlerTakesTheRootMotionInsteadOfTheObject) {
  AnimFixture f;
  auto* taker = f.walker->addComponent<RootMotionTaker>();
  f.anim->applyRootMotion = true;
  f.anim->setRuntimeAnimatorController(f.controller("Walker"));
  // Needed to stay in Walk: with Speed at its default the transition back to Idle (Speed below
  // 0.1) would be open at once.
  f.anim->setFloat("Speed", 1);
  // Enters Walk without a fade, so the full root speed counts from the first frame and 60 frames
  // add up to 1.5 m.
  f.anim->play("Walk");
  f.frames(60);
  EXPECT_EQ(f.walker->transform().position(), Vector3::zero());
  EXPECT_NEAR(taker->taken.z, 1.5f, 1e-3f);
}

TEST(AnimatorStateMachineTest, TriggersAreUsedUpAndStateBehavioursSeeEnterUpdateExit) {
  AnimFixture f;
  f.anim->setRuntimeAnimatorController(f.controller("Walker"));
  f.frames(1);
  // Drops whatever the start of the machine traced, so the lists below hold only the jump.
  testing::clearTrace(f.engine);
  // The trigger opens the any-state transition. Were it not used up, the condition would still
  // hold after the return to Idle and start another jump.
  f.anim->setTrigger("Jump");
  f.frames(1);
  EXPECT_EQ(f.anim->currentState(), "Jump");
  EXPECT_FALSE(f.anim->getBool("Jump"));  // the transition took it
  EXPECT_EQ(testing::traced(f.engine), std::vector<std::string>{"jump enter Jump@0"});
  // The frame that entered Jump does not count, so 28 frames are 0.467 s of the 0.5 s clip, and
  // the two after them reach its end.
  f.frames(28);
  EXPECT_EQ(f.anim->currentState(), "Jump");
  f.frames(2);  // the clip ends at 0.5 s: the exit-time transition goes back to Idle at once
  EXPECT_EQ(f.anim->currentState(), "Idle");
  EXPECT_EQ(testing::traced(f.engine), (std::vector<std::string>{"jump enter Jump@0", "jump exit Jump@0"}));
}

TEST(AnimatorStateMachineTest, AnimationEventsCallTheObjectsBehavioursByName) {
  AnimFixture f;
  f.walker->addComponent<FootSteps>();
  f.anim->setRuntimeAnimatorController(f.controller("Walker"));
  // Keeps the condition for leaving Walk (Speed below 0.1) false for the whole run.
  f.anim->setFloat("Speed", 1);
  f.anim->play("Walk");
  testing::clearTrace(f.engine);
  f.frames(120);  // two cycles
  EXPECT_EQ(testing::traced(f.engine), (std::vector<std::string>{"FootL", "FootR 2", "FootL", "FootR 2"}));
  // Without a receiver each event says so in one line.
  f.walker->getComponent<FootSteps>()->setEnabled(false);
  f.engine.log().clear();
  // One more cycle, in which FootL and FootR fall due once each. A disabled behaviour does not
  // count as a receiver, hence one line for each event.
  f.frames(60);
  EXPECT_EQ(f.engine.log().count("Animator 'Walker': animation event \"FootL\" has no receiver"), 1u);
  EXPECT_EQ(f.engine.log().count("Animator 'Walker': animation event \"FootR\" has no receiver"), 1u);
}

TEST(AnimatorStateMachineTest, CrossFadeInFixedTimeSwitchesAtOnceAndFadesForItsDuration) {
  AnimFixture f;
  f.anim->setRuntimeAnimatorController(f.controller("Walker"));
  // No transition in the file leads to Land; the call needs none and does not wait for a frame to
  // switch the state.
  f.anim->crossFadeInFixedTime("Land", 0.1f);
  EXPECT_EQ(f.anim->currentState(), "Land");
  EXPECT_TRUE(f.anim->isInTransition());
  // Five frames are 0.083 s of the 0.1 s fade; the sixth completes it.
  f.frames(5);
  EXPECT_TRUE(f.anim->isInTransition());
  f.frames(1);
  EXPECT_FALSE(f.anim->isInTransition());
  // An unknown state leaves the current one in place and starts nothing; the log line names the
  // state and the layer searched.
  f.anim->crossFadeInFixedTime("Swim", 0.1f);
  EXPECT_EQ(f.anim->currentState(), "Land");
  EXPECT_TRUE(f.engine.log().contains("Animator 'Walker': no state \"Swim\" in layer 0"));
}

TEST(AnimatorStateMachineTest, SwappingControllersRestartsAndNoneStopsTheMachine) {
  AnimFixture f;
  // Rest has a root speed of 2 so that a machine left running after the controller is cleared
  // would show: 30 frames would carry the walker 1 m.
  testing::writeFile(f.dir.path / "content" / "animators" / "Digger.json",
                     R"({"parameters": [{"name": "Dig", "type": "bool"}],
                         "layers": [{"states": [{"name": "Rest", "rootSpeed": 2}]}]})");
  f.anim->applyRootMotion = true;
  f.anim->setRuntimeAnimatorController(f.controller("Walker"));
  f.anim->setFloat("Speed", 1);
  f.frames(10);
  f.anim->setRuntimeAnimatorController(f.controller("Digger"));  // from the shared folder
  EXPECT_EQ(f.anim->currentState(), "Rest");
  EXPECT_FALSE(f.anim->hasParameter("Speed"));  // parameters come from the new controller
  EXPECT_TRUE(f.anim->hasParameter("Dig"));
  f.anim->setRuntimeAnimatorController(nullptr);
  // Taken after the controller is cleared, with applyRootMotion still on, so a standstill can only
  // come from the stopped machine.
  Vector3 at = f.walker->transform().position();
  f.frames(30);
  EXPECT_EQ(f.walker->transform().position(), at);
  EXPECT_EQ(f.anim->currentState(), "");
  EXPECT_EQ(f.anim->layerCount(), 0);
  f.anim->setBool("Dig", true);  // parameters still work without a machine
  EXPECT_TRUE(f.anim->getBool("Dig"));
}

TEST(AnimatorStateMachineTest, AStateBehaviourMayStopTheMachineFromItsOwnCall) {
  AnimFixture f;
  // The state carries two stoppers and a second layer follows, so work is still pending in the
  // behaviour list and in the layers when the first call clears the machine. The condition on Go
  // gives no mode and still fires on the trigger, as the cleared controller below shows.
  testing::writeFile(f.dir.path / "content" / "missions" / "animators" / "Stopper.json",
                     R"({"parameters": [{"name": "Go", "type": "trigger"}],
                         "layers": [{"anyState": [{"to": "Stop", "duration": 0.2, "conditions": [{"parameter": "Go"}]}],
                                     "states": [{"name": "Start"},
                                                {"name": "Stop", "behaviours": [{"type": "MachineStopper"},
                                                                                {"type": "MachineStopper"}]}]},
                                    {"states": [{"name": "Other"}]}]})");
  f.anim->setRuntimeAnimatorController(f.controller("Stopper"));
  EXPECT_EQ(f.anim->currentState(), "Start");
  f.anim->setTrigger("Go");
  // The first frame takes the transition and stops the machine; the other two run with no
  // controller.
  f.frames(3);
  EXPECT_EQ(f.anim->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(f.anim->layerCount(), 0);
  EXPECT_EQ(f.anim->currentState(), "");
}

TEST(AnimatorStateMachineTest, DampedFloatsApproachTheirTargetOverTheDampTime) {
  AnimFixture f;
  float last = 0;
  for (int i = 0; i < 6; ++i) {  // 0.1 s at 60 fps
    // The arguments are the target, the damp time and the time step. No engine frame runs here, so
    // the value moves only through these calls.
    f.anim->setFloat("Turn", 1, 0.1f, 1.0f / 60);
    float now = f.anim->getFloat("Turn");
    EXPECT_GT(now, last);
    EXPECT_LT(now, 1);
    last = now;
  }
  EXPECT_GT(last, 0.4f);
  // Together with the six calls above this makes 60, a full second or ten damp times, enough to
  // come within 0.001 of the target.
  for (int i = 0; i < 54; ++i) f.anim->setFloat("Turn", 1, 0.1f, 1.0f / 60);
  EXPECT_NEAR(f.anim->getFloat("Turn"), 1, 1e-3f);
  f.anim->setFloat("Turn", -2);  // an undamped write lands at once
  EXPECT_FLOAT_EQ(f.anim->getFloat("Turn"), -2);
}

TEST(AnimatorStateMachineTest, ABadControllerFileGivesOneErrorAndNoStates) {
  // The field why is only the tail of the error; the controller's name and the file's path are put
  // in front of it below.
  struct BadCase {
    const char* name;
    const char* text;
    const char* why;
  };
  // Broken gives its layer no name, and the message calls it "Base Layer", the name used for a
  // first layer without one.
  const BadCase cases[] = {
      {"Broken", R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B"}]}]}]})",
       "layer \"Base Layer\": a transition goes to unknown state \"B\""},
      {"Typed", R"({"parameters": [{"name": "P", "type": "colour"}], "layers": []})",
       "parameter \"P\": unknown type \"colour\""},
      {"Stranger", R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "Nobody"}]}]}]})",
       "state \"A\": \"Nobody\" is not a state machine behaviour"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case, so the error list compared below holds nothing from the case
    // before.
    AnimFixture f;
    auto file = f.dir.path / "content" / "missions" / "animators" / (std::string(c.name) + ".json");
    testing::writeFile(file, c.text);
    f.anim->setRuntimeAnimatorController(f.controller(c.name));
    EXPECT_EQ(testing::errors(f.engine),
              std::vector<std::string>{"Error: AnimatorController '" + std::string(c.name) + "': " + file.string() +
                                       ": " + c.why});
    f.anim->play("A");  // a machine without states only records the name
    EXPECT_EQ(f.anim->currentState(), "A");
    EXPECT_EQ(f.anim->layerCount(), 0);
  }
}

// A controller named by an absolute path, or one that climbs out of the content folder,
// reads nothing, though a good controller file lies there.
TEST(AnimatorStateMachineTest, AControllerNameThatLeavesTheFolderReadsNothing) {
  AnimFixture f;
  // Kept without the extension, since a controller is asked for by its bare name and ".json" is
  // added only for writing.
  const std::filesystem::path outside = f.dir.path / "outside" / "Walker";
  testing::writeFile(outside.string() + ".json", kWalkerController);
  // Both names would reach the file if simply joined to a folder: joining an absolute path
  // replaces the folder, and "../../outside/Walker" from content/animators climbs to the temporary
  // folder and down into outside.
  for (const std::string& name : {outside.string(), std::string("../../outside/Walker")}) {
    SCOPED_TRACE(name);
    // Both names share one engine, so the first one's error must go before the second is checked.
    f.engine.log().clear();
    f.anim->setRuntimeAnimatorController(f.controller(name));
    EXPECT_EQ(testing::errors(f.engine),
              std::vector<std::string>{"Error: AnimatorController '" + name + "': not a controller name"});
    EXPECT_EQ(f.anim->layerCount(), 0);
  }
}

}  // namespace
}  // namespace vantrel
