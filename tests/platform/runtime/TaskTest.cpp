// Resumable tasks and delayed calls by operation name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/reflect/Reflect.h"
#include "platform/scene/Transform.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

using ::testing::ElementsAre;
using vantrel::testing::traced;

// Owns the tasks under test and counts the delayed calls it receives.
class Stepper : public Behaviour {
  // Gives the class the type information that registerTypes, and the lookup of "Ping" by name,
  // depend on.
  VANTREL_TYPE(Stepper, Behaviour)
 public:
  int steps = 0;
  int pings = 0;
  bool flag = false;

  // Counts one step per frame, forever.
  Task everyFrame() {
    // The count goes up before the wait, so the step made inside startTask counts too: after n
    // frames, steps is n + 1.
    for (;;) {
      ++steps;
      co_await nextFrame();
    }
  }
  // Reports each step, waiting on the clock of choice in between.
  Task waits(float seconds, bool realTime) {
    // Traced before any wait, so this line appears while startTask is still running.
    testing::trace(engine(), "first step");
    if (realTime) co_await waitRealSeconds(seconds);
    else co_await waitSeconds(seconds);
    testing::trace(engine(), "after wait at frame " + std::to_string(engine().time().frameCount));
  }
  Task untilFlag() {
    // The lambda reads the member through this, so the task sees changes made to flag after it was
    // started.
    co_await waitUntil([this] { return flag; });
    testing::trace(engine(), "flag seen");
  }
  Task orderProbe() {
    testing::trace(engine(), "task step 0");
    co_await nextFrame();
    testing::trace(engine(), "task step 1");
  }
  // These two lines mark the phases of a frame, so a trace shows where between them a task
  // resumed.
  void update() override { testing::trace(engine(), "update"); }
  void lateUpdate() override { testing::trace(engine(), "lateUpdate"); }
  void Ping() { ++pings; }
};
VANTREL_DEFINE_TYPE(Stepper)
void Stepper::reflect(TypeBuilder<Stepper>& t) { t.op("Ping", &Stepper::Ping); }

// Starts each test with a Stepper that has already lived through one frame and with an empty
// trace, so expected traces hold only what the test itself caused.
class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTypes<GameObject, Component, Behaviour, Transform, Stepper>();
    object = engine.createObject("Owner");
    stepper = object->addComponent<Stepper>();
    engine.frame();
    testing::clearTrace(engine);
  }
  void frames(int n) {
    // A fixed step of 1/60 s turns waits into frame counts: 0.5 s is 30 frames.
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
  }
  // Declared before the engine, so it is destroyed after it and the engine's files stay in place
  // until the engine is gone.
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  GameObject* object = nullptr;
  Stepper* stepper = nullptr;
};

TEST_F(TaskTest, FirstStepRunsInsideStartTaskTheNextAfterTheFrameTicks) {
  stepper->startTask(stepper->orderProbe());
  EXPECT_THAT(traced(engine), ElementsAre("task step 0"));
  frames(1);
  // Fixes the place of the task phase in a frame: after every update and before lateUpdate.
  EXPECT_THAT(traced(engine), ElementsAre("task step 0", "update", "task step 1", "lateUpdate"));
  // A task that runs off its end is dropped from the count without being stopped by hand.
  EXPECT_EQ(engine.runningTaskCount(), 0u);
}

TEST_F(TaskTest, ScaledWaitsStandStillAtTimeScaleZeroUnscaledWaitsDoNot) {
  struct Case {
    bool realTime;
    bool resumedWhilePaused;
  };
  for (Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.realTime ? "unscaled" : "scaled");
    // Both cases share one engine, so the lines of the first must go before those of the second
    // are counted.
    testing::clearTrace(engine);
    engine.time().timeScale = 0;
    TaskHandle h = stepper->startTask(stepper->waits(0.5f, c.realTime));
    // Twice the wait of 0.5 s, so the unscaled wait is over, while the scaled one has gained
    // nothing.
    frames(60);  // one unscaled second
    EXPECT_EQ(engine.taskRunning(h), !c.resumedWhilePaused);
    engine.time().timeScale = 1;
    // The scaled wait needs 30 frames after the pause; one more leaves room for rounding. The
    // unscaled task finished earlier, and the count of 1 shows it was not resumed again.
    frames(31);
    EXPECT_FALSE(engine.taskRunning(h));
    auto lines = traced(engine);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("after wait", 0) == 0; }), 1);
  }
}

TEST_F(TaskTest, ScaledWaitResumesOnTheFrameItsTimeIsReached) {
  // The frame count is taken as a base because the fixture has already run a frame. Twenty frames
  // are then run, but the line must name exactly frame start + 15.
  int start = engine.time().frameCount;
  stepper->startTask(stepper->waits(0.25f, false));  // 15 frames of 1/60 s
  frames(20);
  auto lines = traced(engine);
  EXPECT_THAT(lines, ::testing::Contains("after wait at frame " + std::to_string(start + 15)));
}

TEST_F(TaskTest, WaitUntilResumesInTheFirstTaskPhaseWhereTheConditionHolds) {
  TaskHandle h = stepper->startTask(stepper->untilFlag());
  frames(3);
  EXPECT_TRUE(engine.taskRunning(h));
  stepper->flag = true;
  frames(1);
  EXPECT_FALSE(engine.taskRunning(h));
  EXPECT_THAT(traced(engine), ::testing::Contains("flag seen"));
}

// What happens to a running task when its owner is disturbed.
TEST_F(TaskTest, TaskStopsOnDeactivationOrDestroyButNotOnDisable) {
  // Plain function pointers suffice because the lambdas capture nothing; all they need comes in as
  // arguments.
  struct Case {
    const char* name;
    void (*disturb)(Engine&, GameObject&, Stepper&);
    bool keepsRunning;
  };
  const Case cases[] = {
      {"disable the behaviour", [](Engine&, GameObject&, Stepper& s) { s.setEnabled(false); }, true},
      {"deactivate the object", [](Engine&, GameObject& g, Stepper&) { g.setActive(false); }, false},
      {"deactivate the parent",
       [](Engine& e, GameObject& g, Stepper&) {
         GameObject* parent = e.createObject("Parent");
         g.transform().setParent(&parent->transform());
         parent->setActive(false);
       },
       false},
      {"destroy the object", [](Engine& e, GameObject& g, Stepper&) { e.destroy(&g); }, false},
      {"destroy the behaviour", [](Engine& e, GameObject&, Stepper& s) { e.destroy(&s); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets its own object, so a disturbance in one cannot affect the next.
    GameObject* go = engine.createObject(std::string("Owner of ") + c.name);
    Stepper* s = go->addComponent<Stepper>();
    TaskHandle h = s->startTask(s->everyFrame());
    frames(2);
    // One step inside startTask and one in each of the two frames. If this fails, the counts below
    // mean nothing, hence the ASSERT.
    ASSERT_EQ(s->steps, 3);
    // A Ref turns false once its target is destroyed, which a raw pointer cannot show. The checks
    // below use it before touching s or go.
    Ref<Stepper> alive(s);
    c.disturb(engine, *go, *s);
    frames(3);
    EXPECT_EQ(engine.taskRunning(h), c.keepsRunning);
    if (c.keepsRunning) {
      // Three more frames on top of the 3 steps already made. A disabled behaviour gets no update,
      // yet its task goes on.
      EXPECT_EQ(s->steps, 6);
    } else if (alive) {
      EXPECT_EQ(s->steps, 3);
      go->setActive(true);  // reactivating does not bring a stopped task back
      frames(2);
      EXPECT_EQ(s->steps, 3);
    }
  }
}

TEST_F(TaskTest, NoTaskStartsOnAnInactiveObject) {
  object->setActive(false);
  TaskHandle h = stepper->startTask(stepper->everyFrame());
  // The handle is empty and steps is 0, so even the first step, which normally runs at once, was
  // not taken.
  EXPECT_FALSE(h);
  EXPECT_EQ(stepper->steps, 0);
}

TEST_F(TaskTest, StopTaskAndStopAllTasks) {
  TaskHandle a = stepper->startTask(stepper->everyFrame());
  TaskHandle b = stepper->startTask(stepper->untilFlag());
  // Stopping by handle must leave the other task of the same owner running.
  stepper->stopTask(a);
  EXPECT_FALSE(engine.taskRunning(a));
  EXPECT_TRUE(engine.taskRunning(b));
  stepper->stopAllTasks();
  frames(1);
  EXPECT_EQ(engine.runningTaskCount(), 0u);
  // The single step is the one made inside startTask. The task was stopped before any frame, so it
  // never resumed.
  EXPECT_EQ(stepper->steps, 1);
}

TEST_F(TaskTest, DelayedCallsByOperationNameRunOnScaledTime) {
  stepper->invoke("Ping", 0.5f);
  EXPECT_TRUE(stepper->isInvoking("Ping"));
  // 29 frames are about 0.483 s, just short of the delay; the 30th reaches it.
  frames(29);
  EXPECT_EQ(stepper->pings, 0);
  frames(1);
  EXPECT_EQ(stepper->pings, 1);
  // Without a name this asks about any pending call. A one-shot call is gone once it has fired.
  EXPECT_FALSE(stepper->isInvoking());

  // Repeating: first after 0.1 s, then every 0.25 s: at 0.1, 0.35, 0.6, 0.85.
  stepper->pings = 0;
  stepper->invokeRepeating("Ping", 0.1f, 0.25f);
  // 60 frames are one second. The fifth call would be due at 1.1 s.
  frames(60);
  EXPECT_EQ(stepper->pings, 4);
  // Standing still while paused.
  engine.time().timeScale = 0;
  frames(60);
  EXPECT_EQ(stepper->pings, 4);
  engine.time().timeScale = 1;
  stepper->cancelInvoke("Ping");
  EXPECT_FALSE(stepper->isInvoking("Ping"));
  // One more second of running time would bring further calls if the cancel had not removed the
  // repeat.
  frames(60);
  EXPECT_EQ(stepper->pings, 4);
}

TEST_F(TaskTest, DelayedCallToAMissingOperationLogsOneLineAndCancelOnlyNamedOps) {
  stepper->invoke("Nope", 0);
  stepper->invoke("Ping", 0.1f);
  // Cancelling a name that is not pending must leave "Ping" in place.
  stepper->cancelInvoke("Other");
  // Ten frames are about 0.167 s, enough for the 0.1 s call.
  frames(10);
  EXPECT_EQ(stepper->pings, 1);
  EXPECT_EQ(engine.log().count("Delayed call: no operation 'Nope' on 'Owner'"), 1u);
}

TEST_F(TaskTest, DelayedCallsOfADestroyedOwnerAreDropped) {
  stepper->invokeRepeating("Ping", 0, 0.1f);
  engine.destroy(object);
  // Destroying is deferred, so this frame lets it happen. Clearing the trace afterwards leaves
  // only what comes later.
  frames(1);
  testing::clearTrace(engine);
  frames(30);  // nothing reaches the freed behaviour (the sanitizer build would say so)
  EXPECT_TRUE(engine.log().lines().empty());
}

}  // namespace
}  // namespace vantrel
