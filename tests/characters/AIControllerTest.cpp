#include <gtest/gtest.h>

#include "characters/AIController.h"
#include "characters/CharacterFixture.h"
#include "core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/Camera.h"

namespace vantrel {
namespace {

using namespace characters_test;

// A non-player character south of the wall whose agent sits on a child object.
struct AgentFixture : GuidanceSite {
  Humanoid h = addHumanoid(engine, "Worker", {0, 0, -6}, standingGrounder(engine));
  GameObject* agentObject = engine.createObject("Agent");
  NavAgent* agent = nullptr;
  AIController* ai = nullptr;

  AgentFixture() {
    // With root motion off the speed comes from the motor, not from the walking animation.
    h.motor->UseRootMotion = false;
    agentObject->transform().setPosition({0, 0, -6});
    agent = agentObject->addComponent<NavAgent>();
    // The agent starts disabled so that the start-up test can show that the controller enables it.
    agent->setEnabled(false);
    // The agent isn't below the character yet at this point, so the controller must look for it
    // later, at the latest in the frame run at the end.
    ai = h.root->addComponent<AIController>();
    // The agent is found anywhere below the character and made its direct child.
    agentObject->transform().setParent(&h.root->transform(), true);
    frames(1);
  }
  Vector3 pos() const { return h.root->transform().position(); }
};

TEST(AIControllerTest, StartUpTakesTheChildAgentWithoutRotationAndWaitsForTheGameManager) {
  AgentFixture f;
  EXPECT_EQ(f.ai->agent.get(), f.agent);
  EXPECT_EQ(f.ai->character.get(), f.h.motor);
  EXPECT_TRUE(f.agent->enabled());
  EXPECT_FALSE(f.agent->updateRotation);
  EXPECT_TRUE(f.agent->updatePosition);
  EXPECT_EQ(f.agentObject->transform().parent(), &f.h.root->transform());
  EXPECT_EQ(f.ai->target.get(), nullptr);
  f.frames(30);
  EXPECT_LT(Vector3::distance(f.pos(), Vector3(0, 0, -6)), 0.1f);  // no target: it stands

  // The game manager arrives with the player: the player becomes the target.
  GameObject* gmObject = f.engine.createObject("Game Manager");
  auto* gm = gmObject->addComponent<GameManager>();
  gm->Player = f.player->addComponent<Animator>();
  // Start-up ended without a target, so the controller must go on looking for the game manager in
  // later frames.
  f.frames(2);
  EXPECT_EQ(f.ai->target.get(), &f.player->transform());
}

TEST(AIControllerTest, ItWalksRoundTheWallToTheTargetAndStandsWithinTheStoppingDistance) {
  AgentFixture f;
  f.ai->SetTarget(&f.target->transform());
  float closest = 1e9f;
  for (int i = 0; i < 60 * 20; ++i) {
    f.frames(1);
    closest = std::min(closest, Vector3::distance(f.pos(), f.target->transform().position()));
    // It never walks through the wall.
    if (std::fabs(f.pos().z) < 0.3f) {
      // The wall lies around z = 0, so while he crosses that band he must be beyond 9.5 to the
      // left or right, past one of its ends.
      EXPECT_GT(std::fabs(f.pos().x), 9.5f);
    }
    // Checked in every frame: the agent may not run ahead along the path and leave the character
    // behind.
    EXPECT_LT(Vector3::distance(f.agentObject->transform().position(), f.pos()), 0.6f);
  }
  // The stopping distance is 2, and 0.6 is allowed on top.
  EXPECT_LT(closest, 2.6f);
  EXPECT_TRUE(f.ai->ReachDestination());
  EXPECT_FLOAT_EQ(f.agent->stoppingDistance, 2.0f);
  const Vector3 stood = f.pos();
  f.frames(60);
  EXPECT_LT(Vector3::distance(f.pos(), stood), 0.1f);
  EXPECT_LE(Vector3::distance(f.pos(), f.target->transform().position()), 2.6f);
}

TEST(AIControllerTest, ATargetWithinTheStoppingDistanceGivesAZeroMoveAtOnce) {
  AgentFixture f;
  // The target is 1 away from the character, inside the stopping distance of 2, so he has arrived
  // without a step.
  f.target->transform().setPosition({1, 0, -6});
  f.ai->SetTarget(&f.target->transform());
  f.frames(30);
  EXPECT_TRUE(f.ai->ReachDestination());
  EXPECT_LT(Vector3::distance(f.pos(), Vector3(0, 0, -6)), 0.1f);
  EXPECT_FLOAT_EQ(f.h.motor->forwardAmount(), 0.0f);
}

TEST(AIControllerTest, AnUnreachableTargetIsNeverReached) {
  AgentFixture f;
  // A closed pen round the target: the agent's path can only be partial.
  for (auto [c, s] : {std::pair{Vector3(15, 1, 18.5f), Vector3(7.5f, 2, 0.5f)}, {Vector3(15, 1, 11.5f), Vector3(7.5f, 2, 0.5f)},
                      {Vector3(18.5f, 1, 15), Vector3(0.5f, 2, 7.5f)}, {Vector3(11.5f, 1, 15), Vector3(0.5f, 2, 7.5f)}})
    addBox(f.engine, f.site, "Pen", c, s);
  // The mesh has to be built again after the pen is added, or paths would still lead through its
  // walls.
  f.site->getComponent<NavSurface>()->BuildNavMesh();
  f.target->transform().setPosition({15, 0, 15});
  f.ai->SetTarget(&f.target->transform());
  for (int i = 0; i < 60 * 15; ++i) {
    f.frames(1);
    // Asked in each of the 900 frames, so even a brief wrong answer on the way fails the test.
    EXPECT_FALSE(f.ai->ReachDestination());
  }
  EXPECT_NE(f.agent->pathStatus(), NavPathStatus::Complete);
}

TEST(AIControllerTest, ADestroyedTargetMakesTheStepDoNothingWhileNoTargetStandsStill) {
  for (const bool destroyed : {true, false}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "cleared");
    AgentFixture f;
    f.ai->SetTarget(&f.target->transform());
    f.frames(60);
    // He must be walking first, otherwise the forward amount checked at the end couldn't show
    // whether the motor was told to stop.
    ASSERT_GT(f.h.motor->forwardAmount(), 0.5f);
    if (destroyed) {
      f.engine.destroy(f.target);
    } else {
      f.ai->SetTarget(nullptr);
    }
    f.frames(2);
    const Vector3 agentAt = f.agentObject->transform().position();
    // The agent is pushed 3 to the side. If the step is skipped it stays more than 2 away, and if
    // the step runs it is pulled back to within 0.6.
    f.agentObject->transform().setPosition(agentAt + Vector3(3, 0, 0));
    f.engine.frame(0.021f);  // at least one physics step
    if (destroyed) {
      // Not even pinned back, and the motor is not told to stop.
      EXPECT_GT(Vector3::distance(f.agentObject->transform().position(), f.pos()), 2.0f);
      EXPECT_GT(f.h.motor->forwardAmount(), 0.5f);
    } else {
      EXPECT_LT(Vector3::distance(f.agentObject->transform().position(), f.pos()), 0.6f);
      EXPECT_FLOAT_EQ(f.h.motor->forwardAmount(), 0.0f);
    }
  }
}

TEST(AIControllerTest, AnAgentThatDriftsIsWarpedBackInTheNextPhysicsStep) {
  AgentFixture f;
  // This puts the agent about 6.4 away from the character, who stands near (0,0,-6).
  f.agentObject->transform().setPosition({-5, 0, -10});
  f.engine.frame(0.021f);  // at least one physics step
  // Back on the mesh point under the character (the mesh lies a voxel above the ground).
  auto flat = [](Vector3 v) { return Vector3(v.x, 0, v.z); };
  EXPECT_LT(Vector3::distance(flat(f.agentObject->transform().position()), flat(f.pos())), 0.05f);
  // The agent's own simulated position must come back too, not just its transform, or it would
  // carry on from the old place.
  EXPECT_LT(Vector3::distance(flat(f.agent->nextPosition()), flat(f.pos())), 0.05f);
}

TEST(AIControllerTest, DirectionsFromAnglesAreLocalOrGlobal) {
  AgentFixture f;
  // A turn of 90 degrees points the character along +X. A global angle ignores this, while a local
  // one adds it: 0 becomes 90, which is +X, and 90 becomes 180, which is -Z.
  f.h.root->transform().setEulerAngles({0, 90, 0});
  EXPECT_TRUE(Vector3::approx(f.ai->DirFromAngel(0, true), Vector3(0, 0, 1), 1e-4f));
  EXPECT_TRUE(Vector3::approx(f.ai->DirFromAngel(0, false), Vector3(1, 0, 0), 1e-4f));
  EXPECT_TRUE(Vector3::approx(f.ai->DirFromAngel(90, false), Vector3(0, 0, -1), 1e-4f));
}

// Following the player with the camera behind the player: the follower keeps to the side it
// came from, beside the player, out of the line from the camera to the player; with
// FollowBeside 0 it walks straight at the player and stops within the stopping distance.
TEST(AIControllerTest, AFollowerWalksBesideThePlayerNotBetweenTheCameraAndThePlayer) {
  for (const float beside : {2.0f, 0.0f}) {
    SCOPED_TRACE(beside);
    AgentFixture f;
    GameObject* cam = f.engine.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    cam->transform().setPosition({0, 2, -12});
    auto* gm = f.engine.createObject("Game Manager")->addComponent<GameManager>();
    gm->Player = f.player->addComponent<Animator>();
    f.h.root->transform().setPosition({-1.5f, 0, -11});  // behind the player, a little left
    f.ai->FollowBeside = beside;
    f.frames(2);
    ASSERT_EQ(f.ai->target.get(), &f.player->transform());
    f.seconds(8);
    const Vector3 off = f.pos() - f.player->transform().position();
    if (beside > 0) {
      EXPECT_NEAR(off.x, -2.0f, 0.8f);  // to the player's left as the camera sees it
      EXPECT_NEAR(off.z, 0.0f, 0.8f);   // level with the player, not in front of the camera
      EXPECT_LE(f.agent->stoppingDistance, 0.75f);
    } else {
      EXPECT_LE(Vector3::distance(f.pos(), f.player->transform().position()), 2.6f);
      EXPECT_LT(std::fabs(off.x), 1.5f);  // straight up behind the player: in the view line
      EXPECT_FLOAT_EQ(f.agent->stoppingDistance, 2.0f);
    }
  }
}

}  // namespace
}  // namespace vantrel
