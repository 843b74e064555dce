// State behaviours that set a bool parameter on entering, updating and leaving a state.
#include <gtest/gtest.h>

#include "support/TestTypes.h"
#include "cinematics/objects/m_AnimatorSetBool.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/reflect/Reflect.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

// Climb sets "StickToGround" (its default name) true while it runs and false on exit;
// Crouch clears "Crouching" when it is left.
const char* kClimber = R"({
  "parameters": [{"name": "Climb", "type": "bool"}, {"name": "Crouch", "type": "bool"},
                 {"name": "Crouching", "type": "bool"}],
  "layers": [{"defaultState": "Idle", "states": [
    {"name": "Idle",
     "transitions": [{"to": "Climb", "duration": 0, "conditions": [{"parameter": "Climb", "mode": "If"}]},
                     {"to": "Crouch", "duration": 0, "conditions": [{"parameter": "Crouch", "mode": "If"}]}]},
    {"name": "Climb",
     "behaviours": [{"type": "m_AnimatorSetBool", "fields": {"BoolEnterValue": false, "BoolUpdate": true,
                                                               "BoolExitValue": false}}],
     "transitions": [{"to": "Idle", "duration": 0, "conditions": [{"parameter": "Climb", "mode": "IfNot"}]}]},
    {"name": "Crouch",
     "behaviours": [{"type": "m_AnimatorExitBool", "fields": {"BoolString": "Crouching"}}],
     "transitions": [{"to": "Idle", "duration": 0, "conditions": [{"parameter": "Crouch", "mode": "IfNot"}]}]}
  ]}]
})";

struct StateBools : ::testing::Test {
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  Animator* anim = nullptr;
  void SetUp() override {
    registerTestTypes();
    testing::writeFile(dir.path / "content" / "missions" / "animators" / "Climber.json", kClimber);
    anim = engine.createObject("Climber")->addComponent<Animator>();
    anim->setRuntimeAnimatorController(
        static_cast<AnimatorController*>(engine.assets().get(typeOf<AnimatorController>(), "Climber")));
    ASSERT_TRUE(testing::errors(engine).empty());
    engine.frame(0.02f);
  }
};

TEST_F(StateBools, SetBoolWritesItsValuesOnEnterUpdateAndExit) {
  anim->setBool("StickToGround", true);
  anim->setBool("Climb", true);
  engine.frame(0.02f);
  ASSERT_EQ(anim->currentState(), "Climb");
  // Entered this frame; from the next one each update writes its own value.
  engine.frame(0.02f);
  EXPECT_TRUE(anim->getBool("StickToGround"));
  anim->setBool("StickToGround", false);
  engine.frame(0.02f);
  EXPECT_TRUE(anim->getBool("StickToGround"));
  anim->setBool("Climb", false);
  engine.frame(0.02f);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_FALSE(anim->getBool("StickToGround"));  // the exit value, after the last update
  anim->setBool("StickToGround", true);
  engine.frame(0.02f);
  EXPECT_TRUE(anim->getBool("StickToGround"));  // other states leave it alone
}

TEST_F(StateBools, SetBoolDefaultsToStickToGroundAndFalseEverywhere) {
  // The machine updates a state in the frame it enters it, so the entry value is seen
  // through the callback itself.
  m_AnimatorSetBool b;
  EXPECT_EQ(b.BoolString, "StickToGround");
  anim->setBool("StickToGround", true);
  b.onStateEnter(*anim, anim->getCurrentAnimatorStateInfo(), 0);
  EXPECT_FALSE(anim->getBool("StickToGround"));
  b.BoolUpdate = true;
  b.onStateUpdate(*anim, anim->getCurrentAnimatorStateInfo(), 0);
  EXPECT_TRUE(anim->getBool("StickToGround"));
  b.onStateExit(*anim, anim->getCurrentAnimatorStateInfo(), 0);
  EXPECT_FALSE(anim->getBool("StickToGround"));
}

TEST_F(StateBools, ExitBoolClearsItsParameterOnlyWhenTheStateIsLeft) {
  anim->setBool("Crouch", true);
  engine.frame(0.02f);
  ASSERT_EQ(anim->currentState(), "Crouch");
  anim->setBool("Crouching", true);
  engine.frame(0.02f);
  EXPECT_TRUE(anim->getBool("Crouching"));
  anim->setBool("Crouch", false);
  engine.frame(0.02f);
  EXPECT_FALSE(anim->getBool("Crouching"));
}

}  // namespace
}  // namespace vantrel
