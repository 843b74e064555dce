// Tweens: one or two axes driven to a value after a delay, with easing, loops and a
// completion call by operation name.
#include <gtest/gtest.h>

#include "platform/components/ComponentTestEngine.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace vantrel {

// Counts the completion calls it receives.
class TweenListener : public Behaviour {
  VANTREL_TYPE(TweenListener, Behaviour)
 public:
  int done = 0;
  void Done() { ++done; }
};
// The type and its operation must be known by name, because a tween holds its completion call as
// the text "Done" and not as a function pointer.
VANTREL_DEFINE_TYPE(TweenListener)
void TweenListener::reflect(TypeBuilder<TweenListener>& t) { t.op("Done", &TweenListener::Done); }

namespace {

using components_test::QuietEngine;

struct TweenTest : ::testing::Test {
  QuietEngine q;
  GameObject* go = nullptr;
  void SetUp() override {
    // Registered before any object gets one of these components.
    registerTypes<Tween, TweenListener>();
    go = q.engine.createObject("Panel");
    go->transform().setPosition({-8, 2, 1});
  }
  // Frames of 0.1 s.
  void run(int n) { q.frames(n, 0.1f); }
};

// The tween covers 1.5 s in all, 0.5 s of waiting and 1 s of moving. Only x is given a target, so
// y and z belong to whoever else writes them.
TEST_F(TweenTest, MovesOneAxisAfterItsDelayThenEndsExactlyAndCalls) {
  auto* listener = q.engine.createObject("Hud")->addComponent<TweenListener>();
  TweenArgs a;
  a.x = 0;
  a.time = 1;
  a.delay = 0.5f;
  a.onComplete = "Done";
  a.onCompleteTarget = &listener->gameObject();
  Tween::moveTo(*go, a);
  run(5);  // the delay
  EXPECT_NEAR(go->transform().position().x, -8, 1e-4);
  go->transform().setPosition({-8, 7, 1});  // another writer of y: left alone
  // Half of the moving time: x is halfway from -8 to 0. The y of 7 written meanwhile survives, so
  // the tween does not put back the position it started from.
  run(5);
  EXPECT_NEAR(go->transform().position().x, -4, 1e-3);
  EXPECT_NEAR(go->transform().position().y, 7, 1e-4);
  EXPECT_EQ(listener->done, 0);
  // Five frames would reach the end; the sixth takes up the rounding of the summed 0.1 s steps.
  // The end value must then be the target itself, not a value near it.
  run(6);
  EXPECT_FLOAT_EQ(go->transform().position().x, 0);
  EXPECT_EQ(listener->done, 1);
  EXPECT_TRUE(Tween::running(*go).empty());
  // Further frames must not repeat the completion call.
  run(3);
  EXPECT_EQ(listener->done, 1);
  EXPECT_EQ(go->getComponent<Tween>(), nullptr);  // removed at the end of its frame
}

// Both back curves start at 0 and end at 1 but leave that range on the way: easeOutBack rises
// above 1 near its end, easeInBack dips below 0 near its start.
TEST_F(TweenTest, BackEasingOvershootsAtTheRightEnd) {
  EXPECT_FLOAT_EQ(ease(EaseType::easeOutBack, 0), 0);
  EXPECT_NEAR(ease(EaseType::easeOutBack, 1), 1, 1e-6);
  EXPECT_GT(ease(EaseType::easeOutBack, 0.7f), 1.0f);
  EXPECT_NEAR(ease(EaseType::easeInBack, 1), 1, 1e-6);
  EXPECT_LT(ease(EaseType::easeInBack, 0.3f), 0.0f);
  EXPECT_FLOAT_EQ(ease(EaseType::linear, 0.25f), 0.25f);

  // The time is left at its default, which the 1.2 s run here must cover. Moving from -8 up to 0,
  // an overshoot shows as a positive x.
  TweenArgs a;
  a.x = 0;
  a.easeType = EaseType::easeOutBack;
  Tween::moveTo(*go, a);
  run(8);
  EXPECT_GT(go->transform().position().x, 0.0f);  // past the target before settling
  run(4);
  EXPECT_FLOAT_EQ(go->transform().position().x, 0);
}

TEST_F(TweenTest, PingPongRunsThereAndBackForEver) {
  TweenArgs a;
  a.x = 2;
  a.z = 3;
  a.time = 0.5f;
  a.loopType = LoopType::pingPong;
  Tween::moveTo(*go, a);
  struct Step {
    int frames;
    // The frames are counted from the step before, not from the start. A leg lasts 5 frames, so 2
    // frames into the third leg the way is 0.4 done: x = -8 + 0.4 * 10 = -4 and z = 1 + 0.4 * 2 =
    // 1.8. The last 50 frames are ten legs, an even number, which ends on the same side.
    float x, z;
  } steps[] = {{5, 2, 3}, {5, -8, 1}, {2, -4, 1.8f}, {3, 2, 3}, {50, 2, 3}};
  for (const Step& s : steps) {
    run(s.frames);
    EXPECT_NEAR(go->transform().position().x, s.x, 1e-3);
    EXPECT_NEAR(go->transform().position().z, s.z, 1e-3);
  }
  // After fourteen legs there is still one tween, not one per leg, and it has to be stopped by
  // hand.
  EXPECT_EQ(Tween::running(*go).size(), 1u);
  Tween::stop(*go);
  EXPECT_TRUE(Tween::running(*go).empty());
}

TEST_F(TweenTest, ScaleTweensHoldWhileTimeIsFrozenAndOnInactiveObjects) {
  TweenArgs a;
  a.x = 0.2f;
  a.y = 0.2f;
  a.time = 1;
  Tween::scaleTo(*go, a);
  q.engine.time().timeScale = 0;
  // Two seconds of frames, longer than the tween lasts, yet with a time scale of 0 none of it
  // counts.
  run(20);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
  q.engine.time().timeScale = 1;
  // Half the time from 1 to 0.2 gives 1 - 0.5 * 0.8 = 0.6. The z scale has no target and stays 1.
  run(5);
  EXPECT_NEAR(go->transform().localScale().x, 0.6f, 1e-3);
  EXPECT_NEAR(go->transform().localScale().y, 0.6f, 1e-3);
  EXPECT_FLOAT_EQ(go->transform().localScale().z, 1);
  go->setActive(false);
  // Long enough to finish the tween if it ran on an inactive object. It holds at 0.6 and goes on
  // from there once the object is active.
  run(10);
  go->setActive(true);
  EXPECT_NEAR(go->transform().localScale().x, 0.6f, 1e-3);
  run(6);
  EXPECT_FLOAT_EQ(go->transform().localScale().y, 0.2f);
}

TEST_F(TweenTest, ChainedTweensWithDelaysPlayInTurn) {
  // A pulse: up at once, down after 0.3 s, each leg 0.3 s; the last one calls back.
  auto* listener = go->addComponent<TweenListener>();
  const float values[] = {0.2f, 0.1f, 0.2f, 0.1f};
  for (int i = 0; i < 4; ++i) {
    TweenArgs a;
    a.x = a.y = values[i];
    a.time = 0.3f;
    // Delays of 0, 0.3, 0.6 and 0.9 s put the four tweens end to end. They wait on the object side
    // by side, so starting one must not replace those before it.
    a.delay = 0.3f * static_cast<float>(i);
    a.easeType = EaseType::easeInBack;
    // With no target named, the call goes to the tweened object itself, which is where the
    // listener was added.
    if (i == 3) a.onComplete = "Done";
    Tween::scaleTo(*go, a);
  }
  run(3);
  EXPECT_NEAR(go->transform().localScale().x, 0.2f, 1e-3);
  // 12 frames in all, 1.2 s: the last tween waits 0.9 s and runs 0.3 s, so it ends on this frame.
  run(9);
  EXPECT_NEAR(go->transform().localScale().x, 0.1f, 1e-3);
  EXPECT_EQ(listener->done, 1);
}

}  // namespace
}  // namespace vantrel
