#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace vantrel::testing {
namespace {

using Calls = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    volume = box("Volume", Vector3::zero(), {2, 2, 2}, 0, true);
    volumeCalls = volume->addComponent<CallRecorder>();
    player = ball("Player", {-5, 0, 0}, 0.5f, /*kinematic=*/true);
    playerCalls = player->addComponent<CallRecorder>();
  }
  // Walks the player along X by transform writes, one physics step per write.
  void walk(float from, float to, float stride) {
    int n = static_cast<int>(std::round(std::fabs(to - from) / stride));
    for (int i = 0; i <= n; ++i) {
      player->transform().setPosition({from + (to - from) * static_cast<float>(i) / static_cast<float>(n), 0, 0});
      steps(1);
    }
  }
  GameObject* volume = nullptr;
  GameObject* player = nullptr;
  CallRecorder* volumeCalls = nullptr;
  CallRecorder* playerCalls = nullptr;
};

TEST_F(TriggerTest, EnterAndExitOncePerCrossingOnBothSides) {
  walk(-5, 5, 0.25f);
  walk(5, -5, 0.25f);
  EXPECT_EQ(volumeCalls->calls,
            (Calls{"trigger enter Player", "trigger exit Player", "trigger enter Player", "trigger exit Player"}));
  EXPECT_EQ(playerCalls->calls,
            (Calls{"trigger enter Volume", "trigger exit Volume", "trigger enter Volume", "trigger exit Volume"}));
}

TEST_F(TriggerTest, ADynamicBodyDrivenByItsVelocityCrossesOnceEachWay) {
  auto* rb = player->getComponent<RigidBody>();
  rb->isKinematic = false;
  rb->useGravity = false;
  rb->setVelocity({5, 0, 0});
  steps(100);  // ten metres to the right
  rb->setVelocity({-5, 0, 0});
  steps(100);
  EXPECT_EQ(volumeCalls->calls,
            (Calls{"trigger enter Player", "trigger exit Player", "trigger enter Player", "trigger exit Player"}));
  EXPECT_NEAR(player->transform().position().x, -5.0f, 0.01f);
}

TEST_F(TriggerTest, AMovedTriggerIsSeenByTheNextStep) {
  player->transform().setPosition({10, 0, 0});
  steps(3);
  volume->transform().setPosition({10, 0, 0});
  steps(1);
  EXPECT_EQ(volumeCalls->calls, (Calls{"trigger enter Player"}));
  volume->transform().setPosition({0, 0, 0});
  steps(1);
  EXPECT_EQ(volumeCalls->calls, (Calls{"trigger enter Player", "trigger exit Player"}));
}

TEST_F(TriggerTest, NothingStepsOrCallsWhileTheTimeScaleIsZero) {
  steps(2);
  const int before = physics().stepCount();
  engine.time().timeScale = 0;
  player->transform().setPosition(Vector3::zero());
  for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
  EXPECT_EQ(physics().stepCount(), before);
  EXPECT_TRUE(volumeCalls->calls.empty());
  engine.time().timeScale = 1;
  steps(1);
  EXPECT_EQ(physics().stepCount(), before + 1);
  EXPECT_EQ(volumeCalls->calls, (Calls{"trigger enter Player"}));
}

TEST_F(TriggerTest, TwoStaticCollidersNeverCall) {
  // Neither side moves with a rigid body: static scenery inside a volume stays silent.
  box("Rock", {0.5f, 0, 0}, Vector3::one());
  steps(3);
  EXPECT_TRUE(volumeCalls->calls.empty());
}

TEST_F(TriggerTest, DisabledBehavioursAndInactiveObjectsHearNothing) {
  volumeCalls->setEnabled(false);
  walk(-5, 0, 0.5f);
  EXPECT_TRUE(volumeCalls->calls.empty());
  EXPECT_EQ(playerCalls->calls, (Calls{"trigger enter Volume"}));
  // Deactivating the player inside takes it out silently; back inside, it enters anew.
  player->setActive(false);
  steps(2);
  player->setActive(true);
  steps(1);
  EXPECT_EQ(playerCalls->calls, (Calls{"trigger enter Volume", "trigger enter Volume"}));
}

// Turns off whatever enters, as a pick-up would.
class Collector : public Behaviour {
 public:
  void onTriggerEnter(Collider& c) override { c.gameObject().setActive(false); }
};

TEST_F(TriggerTest, ACallThatDeactivatesTheOtherSideEndsItQuietly) {
  volume->addComponent<Collector>();
  walk(-5, 5, 0.25f);
  EXPECT_FALSE(player->activeSelf());
  EXPECT_EQ(volumeCalls->calls, (Calls{"trigger enter Player"}));
  EXPECT_TRUE(playerCalls->calls.empty());  // switched off before its own call
  // Back inside, it enters (and is collected) again; destroyed there, the world forgets it.
  player->transform().setPosition(Vector3::zero());
  player->setActive(true);
  engine.destroy(player);
  steps(2);
  EXPECT_EQ(volumeCalls->calls, (Calls{"trigger enter Player", "trigger enter Player"}));
  EXPECT_EQ(physics().bodyCount(), 0u);
}

TEST_F(TriggerTest, CallsReachTheBodyObjectOfAChildCollider) {
  // A collider on a child of a body; the body's object hears the calls too.
  player->transform().setPosition({0, 50, 0});
  GameObject* hull = object("Hull", {-5, 0, 0});
  hull->addComponent<RigidBody>()->isKinematic = true;
  auto* hullCalls = hull->addComponent<CallRecorder>();
  GameObject* bumper = box("Bumper", {-5, 0, 0}, Vector3::one());
  auto* bumperCalls = bumper->addComponent<CallRecorder>();
  bumper->transform().setParent(&hull->transform());
  steps(1);
  hull->transform().setPosition(Vector3::zero());
  steps(1);
  EXPECT_EQ(hullCalls->calls, (Calls{"trigger enter Volume"}));
  EXPECT_EQ(bumperCalls->calls, (Calls{"trigger enter Volume"}));
  EXPECT_EQ(volumeCalls->calls, (Calls{"trigger enter Bumper"}));
}

}  // namespace
}  // namespace vantrel::testing
