#include <gtest/gtest.h>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavTestSite.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {
namespace {

using nav_test::NavSite;

struct AgentSite : NavSite {
  GameObject* walker = engine.createObject("Walker");
  NavAgent* agent = nullptr;
  AgentSite() {
    walker->transform().setPosition({0, 0, -5});
    agent = walker->addComponent<NavAgent>();
  }
  // Runs frames until the agent stands at the end of its route, checking that it never walks
  // through the wall; the number of frames taken, or -1.
  int walkToEnd(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      Vector3 before = agent->nextPosition();
      frames(1);
      EXPECT_FALSE(nav_test::crossesWall(before, agent->nextPosition(), 0.3f)) << "frame " << i;
      if (agent->remainingDistance() <= agent->stoppingDistance && agent->velocity() == Vector3::zero()) return i;
    }
    return -1;
  }
};

TEST(NavAgentTest, WalksAroundTheWallAndStopsAtTheStoppingDistance) {
  AgentSite s;
  ASSERT_TRUE(s.agent->isOnNavMesh());
  s.agent->stoppingDistance = 1.5f;
  ASSERT_TRUE(s.agent->setDestination({0, 0, 5}));
  EXPECT_FALSE(s.agent->pathPending());
  EXPECT_TRUE(s.agent->hasPath());
  EXPECT_EQ(s.agent->pathStatus(), NavPathStatus::Complete);
  EXPECT_GT(s.agent->remainingDistance(), 22);
  Vector3 wanted = s.agent->desiredVelocity();
  EXPECT_NEAR(wanted.magnitude(), s.agent->speed, 1e-3f);
  EXPECT_EQ(wanted.y, 0);

  int taken = s.walkToEnd(60 * 20);
  ASSERT_GE(taken, 0) << "never arrived";
  // About 23 m at 3.5 m/s, plus accelerating and braking.
  EXPECT_GT(taken, 60 * 5);
  Vector3 at = s.walker->transform().position();
  EXPECT_NEAR(Vector3::distance(at, Vector3{0, 0, 5}), 1.5f, 0.3f);
  EXPECT_EQ(s.agent->desiredVelocity(), Vector3::zero());
  EXPECT_TRUE(s.agent->hasPath());
  // It turned to face where it walked: it ends facing roughly back towards the wall's end.
  EXPECT_GT(Vector3::angle(s.walker->transform().forward(), Vector3::forward()), 20);
}

TEST(NavAgentTest, AnUnreachableTargetGivesAPartialRouteThatEndsOutsideThePen) {
  AgentSite s;
  ASSERT_TRUE(s.agent->setDestination({15, 0, 15}));
  EXPECT_EQ(s.agent->pathStatus(), NavPathStatus::Partial);
  ASSERT_GE(s.walkToEnd(60 * 20), 0);
  EXPECT_GT(Vector3::distance(s.walker->transform().position(), Vector3{15, 0, 15}), 3);
  EXPECT_EQ(s.agent->pathStatus(), NavPathStatus::Partial);
  // Off the mesh altogether: refused, and the route it had stays.
  EXPECT_FALSE(s.agent->setDestination({0, 0, 80}));
  EXPECT_EQ(s.agent->pathStatus(), NavPathStatus::Partial);
}

TEST(NavAgentTest, AnAgentThatDriftsIsWarpedBackAndWalksOnFromThere) {
  AgentSite s;
  s.agent->setDestination({-15, 0, -15});
  s.frames(30);
  Vector3 onRoute = s.agent->nextPosition();
  // Something pushes the object far off (as a character that carries the agent can): the
  // agent takes the move, then the carrier warps it back.
  s.walker->transform().setPosition({12, 0, -12});
  s.frames(1);
  EXPECT_LT(Vector3::distance(s.agent->nextPosition(), Vector3{12, 0, -12}), 0.6f);
  ASSERT_TRUE(s.agent->warp(onRoute));
  EXPECT_LT(Vector3::distance(s.walker->transform().position(), onRoute), 0.05f);
  EXPECT_EQ(s.agent->velocity(), Vector3::zero());
  EXPECT_TRUE(s.agent->hasPath());  // planned again from where it was put
  EXPECT_EQ(s.agent->pathStatus(), NavPathStatus::Complete);
  NavMeshPath route = s.agent->path();
  ASSERT_FALSE(route.corners.empty());
  EXPECT_LT(Vector3::distance(route.corners.front(), onRoute), 0.05f);
  ASSERT_GE(s.walkToEnd(60 * 20), 0);
  EXPECT_LT(Vector3::distance(s.walker->transform().position(), Vector3{-15, 0, -15}), 0.3f);
  // A warp to nowhere near the mesh is refused and moves nothing.
  Vector3 before = s.walker->transform().position();
  EXPECT_FALSE(s.agent->warp({0, 30, 0}));
  EXPECT_EQ(s.walker->transform().position(), before);
}

TEST(NavAgentTest, PinnedEveryStepTheAgentOnlySteersAndItsObjectStays) {
  AgentSite s;
  s.agent->updateRotation = false;
  s.agent->setDestination({-15, 0, -5});
  for (int i = 0; i < 30; ++i) {
    s.walker->transform().setPosition({0, 0, -5});  // a carrier puts it back every frame
    s.frames(1);
  }
  EXPECT_EQ(s.walker->transform().eulerAngles(), Vector3::zero());
  // It keeps wanting to go west at full speed.
  Vector3 wanted = s.agent->desiredVelocity();
  EXPECT_LT(wanted.x, -3.4f);
  EXPECT_NEAR(wanted.z, 0, 0.05f);
}

TEST(NavAgentTest, WithoutPositionUpdatesOnlyTheNextPositionMoves) {
  AgentSite s;
  s.agent->updatePosition = false;
  Vector3 placed = s.walker->transform().position();  // put on the mesh when it was enabled
  EXPECT_NEAR(placed.y, 0, 0.2f);
  s.agent->setDestination({-15, 0, -5});
  s.frames(60);
  EXPECT_EQ(s.walker->transform().position(), placed);
  EXPECT_LT(s.agent->nextPosition().x, -1);
  EXPECT_GT(s.agent->velocity().magnitude(), 1);
}

TEST(NavAgentTest, StoppedAgentsSlowToAStandAndKeepTheirRoute) {
  AgentSite s;
  s.agent->setDestination({-15, 0, -5});
  s.frames(60);
  s.agent->isStopped = true;
  EXPECT_EQ(s.agent->desiredVelocity(), Vector3::zero());
  s.frames(60);
  EXPECT_EQ(s.agent->velocity(), Vector3::zero());
  Vector3 stood = s.agent->nextPosition();
  s.frames(10);
  EXPECT_EQ(s.agent->nextPosition(), stood);
  EXPECT_TRUE(s.agent->hasPath());
  s.agent->isStopped = false;
  s.frames(10);
  EXPECT_LT(s.agent->nextPosition().x, stood.x);
}

TEST(NavAgentTest, ADestinationSetBeforeAnyMeshIsPendingUntilASurfaceBakes) {
  testing::TempDir dir;
  Engine engine(testing::configIn(dir));
  GameObject* walker = engine.createObject("Walker");
  walker->transform().setPosition({0, 0, -5});
  auto* agent = walker->addComponent<NavAgent>();
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->setDestination({0, 0, 5}));
  EXPECT_TRUE(agent->pathPending());
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->desiredVelocity(), Vector3::zero());
  engine.frame(1.0f / 60);
  EXPECT_TRUE(agent->pathPending());

  GameObject* site = engine.createObject("Site");
  nav_test::addBlock(engine, site, "Ground", {0, -0.5f, 0}, {40, 1, 40});
  site->addComponent<NavSurface>();
  engine.frame(1.0f / 60);
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
  EXPECT_NEAR(agent->remainingDistance(), 10, 0.3f);
}

TEST(NavAgentTest, FieldsAreReadableByName) {
  AgentSite s;
  s.agent->setDestination({0, 0, 5});
  const TypeInfo* t = typeOf<NavAgent>();
  for (const char* f : {"destination", "stoppingDistance", "remainingDistance", "desiredVelocity", "velocity",
                        "speed", "angularSpeed", "acceleration", "pathPending", "hasPath", "pathStatus",
                        "updatePosition", "updateRotation", "isStopped", "nextPosition"})
    EXPECT_NE(t->field(f), nullptr) << f;
  EXPECT_EQ(t->field("pathStatus")->get(s.agent).asInt(), static_cast<int>(NavPathStatus::Complete));
  EXPECT_EQ(t->field("destination")->get(s.agent).asVector3(), (Vector3{0, 0, 5}));
}

}  // namespace
}  // namespace vantrel
