/*
 * Runs the physics world for a set number of 0.02 s steps and checks how rigid bodies move,
 * collide, sleep and obey their settings. Each test places bodies over a shared ground slab,
 * writes forces, velocities, transforms or settings, and then steps, because most of those writes
 * show their effect only in a step. Collision calls are gathered by recorders that have to be
 * attached before the steps they are to hear. Expected values come from plain mechanics, with
 * tolerances for what the solver leaves over.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace vantrel::testing {
namespace {

using Calls = std::vector<std::string>;

class RigidBodyTest : public PhysicsFixture {
 protected:
  // A centre at -0.5 and a height of 1 put the top at y 0, so a ball of radius 0.5 rests with its
  // centre at 0.5. The slab reaches 10 m from the origin along X and Z, and bodies meant to land
  // must start inside that.
  void SetUp() override { ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20}); }
  GameObject* ground = nullptr;
};

TEST_F(RigidBodyTest, AFallingBodyLandsWithOneCollisionEnterOnBothSides) {
  auto* groundCalls = ground->addComponent<CallRecorder>();
  GameObject* b = ball("Ball", {0, 3, 0}, 0.5f);
  auto* ballCalls = b->addComponent<CallRecorder>();
  // Falling 2.5 m takes about 0.7 s and this runs for 3 s, so the ball has time to settle. The
  // exact comparison of calls below also fails if a bounce or the resting contact reports a second
  // enter.
  steps(150);
  EXPECT_EQ(ballCalls->calls, (Calls{"collision enter Ground"}));
  EXPECT_EQ(groundCalls->calls, (Calls{"collision enter Ball"}));
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
  ASSERT_EQ(ballCalls->collisions.size(), 1u);
  const Collision& hit = ballCalls->collisions[0];
  // The collision describes the other side, and the ground has a collider but no rigid body.
  EXPECT_EQ(hit.rigidBody, nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_TRUE(approx(hit.contacts[0].normal, Vector3::up(), 1e-2f));
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.02f);
  EXPECT_EQ(hit.contacts[0].otherCollider, ground->getComponent<Collider>());
  // It fell about 2.5 m: the ground comes at it at about sqrt(2 g h).
  EXPECT_NEAR(hit.relativeVelocity.y, 7.0f, 0.5f);
  // Lifting it off ends the collision once.
  b->transform().setPosition({0, 3, 0});
  // The exit is expected within this single step after the write, too short a time for the ball to
  // fall back and touch again.
  steps(1);
  EXPECT_EQ(ballCalls->calls, (Calls{"collision enter Ground", "collision exit Ground"}));
}

TEST_F(RigidBodyTest, TwoBodiesMeetingSeeTheCollisionFromTheirOwnSide) {
  GameObject* left = ball("Left", {-2, 5, 0}, 0.5f);
  GameObject* right = ball("Right", {2, 5, 0}, 0.5f);
  auto* leftCalls = left->addComponent<CallRecorder>();
  auto* rightCalls = right->addComponent<CallRecorder>();
  // Without gravity the balls stay level and meet head-on, so the normals and velocities below lie
  // purely along X.
  for (GameObject* g : {left, right}) g->getComponent<RigidBody>()->useGravity = false;
  left->getComponent<RigidBody>()->setVelocity({2, 0, 0});
  right->getComponent<RigidBody>()->setVelocity({-2, 0, 0});
  // The surfaces are 4 - 2 * 0.5 = 3 m apart and close at 4 m/s, so they touch after 0.75 s, about
  // step 38 of 50.
  steps(50);
  // They meet once (and part again as the overlap is pushed out).
  ASSERT_FALSE(leftCalls->calls.empty());
  EXPECT_EQ(leftCalls->calls[0], "collision enter Right");
  EXPECT_EQ(rightCalls->calls[0], "collision enter Left");
  EXPECT_LE(leftCalls->calls.size(), 2u);
  // One entry is required whether or not the exit has already come, so an exit must not add a
  // collision here.
  ASSERT_EQ(leftCalls->collisions.size(), 1u);
  ASSERT_EQ(rightCalls->collisions.size(), 1u);
  const Collision& l = leftCalls->collisions[0];
  const Collision& r = rightCalls->collisions[0];
  EXPECT_EQ(l.rigidBody, right->getComponent<RigidBody>());
  // Relative velocity is the other body's minus one's own, taken before the contact changes it: -2
  // - 2 = -4 for the left ball and 2 - (-2) = 4 for the right.
  EXPECT_TRUE(approx(l.relativeVelocity, {-4, 0, 0}, 1e-3f));
  EXPECT_TRUE(approx(r.relativeVelocity, {4, 0, 0}, 1e-3f));
  ASSERT_FALSE(l.contacts.empty());
  ASSERT_FALSE(r.contacts.empty());
  EXPECT_TRUE(approx(l.contacts[0].normal, {-1, 0, 0}, 1e-3f));  // away from the other, towards this one
  EXPECT_TRUE(approx(r.contacts[0].normal, {1, 0, 0}, 1e-3f));
  EXPECT_EQ(l.contacts[0].thisCollider, left->getComponent<Collider>());
  EXPECT_EQ(r.contacts[0].thisCollider, right->getComponent<Collider>());
  // Each side's point lies on the other ball's surface.
  EXPECT_NEAR(Vector3::distance(l.contacts[0].point, right->transform().position()), 0.5f, 0.05f);
  // The points date from the enter, while the positions are read after the last step, so the
  // tolerance also has to cover how far the balls moved in between.
  EXPECT_NEAR(Vector3::distance(r.contacts[0].point, left->transform().position()), 0.5f, 0.05f);
}

TEST_F(RigidBodyTest, ConstraintsFreezeTheirAxes) {
  struct Case {
    const char* what;
    RigidBodyConstraints constraints;
    bool turns;
    bool falls;
  };
  const Case cases[] = {
      {"free", RigidBodyConstraints::None, true, true},
      {"frozen rotation", RigidBodyConstraints::FreezeRotation, false, true},
      {"frozen y position", RigidBodyConstraints::FreezePositionY, true, false},
      {"frozen all", RigidBodyConstraints::FreezeAll, false, false},
  };
  float x = -8;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A box dropped onto the ground on one edge, with a sideways push off its centre.
    GameObject* crate = box(c.what, {x, 2, 0}, Vector3::one());
    x += 4;
    crate->transform().setEulerAngles({0, 0, 30});
    auto* rb = crate->addComponent<RigidBody>();
    rb->constraints = c.constraints;
    // Taken after the 30 degree tilt, so that only the turning done by the simulation is measured.
    const Quaternion start = crate->transform().rotation();
    // The push along Z acts 0.5 m above the centre, which gives a torque about X as well as a
    // shove. The constraints are set first because an impulse acts within the call itself.
    rb->addForceAtPosition({0, 0, 200}, crate->transform().position() + Vector3(0, 0.5f, 0), ForceMode::Impulse);
    steps(60);
    const float turned = Quaternion::angle(start, crate->transform().rotation());
    if (c.turns) EXPECT_GT(turned, 5.0f);
    else EXPECT_LT(turned, 1e-3f);
    const float y = crate->transform().position().y;
    // Only the height is checked, since the push may carry a crate along Z. The limit of 1.5 is
    // one-sided because a tumbling crate can come to rest at different heights.
    if (c.falls) EXPECT_LT(y, 1.5f);
    else EXPECT_NEAR(y, 2.0f, 1e-4f);
  }
}

TEST_F(RigidBodyTest, ForceModesChangeVelocityAsTheyPromise) {
  struct Case {
    ForceMode mode;
    float velocityBefore;  // right after the call
    float velocityAfter;   // after one step
  };
  // Mass 2, force 10 along X, one step of 0.02 s.
  const Case cases[] = {
      {ForceMode::Force, 0, 0.1f},
      {ForceMode::Acceleration, 0, 0.2f},
      {ForceMode::Impulse, 5, 5},
      {ForceMode::VelocityChange, 10, 10},
  };
  float z = -8;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject* go = ball("Probe", {0, 5, z}, 0.5f);
    z += 4;
    auto* rb = go->getComponent<RigidBody>();
    // The mass must be set before addForce, as an impulse is divided by it at once.
    rb->mass = 2;
    rb->useGravity = false;
    rb->addForce({10, 0, 0}, c.mode);
    EXPECT_NEAR(rb->velocity().x, c.velocityBefore, 1e-5f);
    steps(1);
    EXPECT_NEAR(rb->velocity().x, c.velocityAfter, 1e-4f);
  }
}

TEST_F(RigidBodyTest, ATransformWriteTeleportsABodyAndKinematicBodiesStayPut) {
  GameObject* b = ball("Ball", {0, 0.5f, 0}, 0.5f);
  GameObject* k = ball("Pillar", {5, 3, 0}, 0.5f, /*kinematic=*/true);
  steps(10);
  // The body is dynamic, so the step has to take this write over as its new pose; otherwise the
  // simulated pose would put the ball back at x 0.
  b->transform().setPosition({3, 0.5f, 3});
  steps(1);
  EXPECT_NEAR(b->transform().position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(b->transform().position().z, 3.0f, 1e-3f);
  EXPECT_TRUE(approx(k->transform().position(), {5, 3, 0}));
  // movePosition takes a kinematic body there in the next step.
  k->getComponent<RigidBody>()->movePosition({5, 4, 0});
  // The request must leave the transform alone until a step runs.
  EXPECT_TRUE(approx(k->transform().position(), {5, 3, 0}));
  steps(1);
  EXPECT_TRUE(approx(k->transform().position(), {5, 4, 0}, 1e-4f));
}

TEST_F(RigidBodyTest, IgnoredLayerPairsPassThroughEachOther) {
  // Layers are changed after the colliders were made, so the world has to follow a later change of
  // layer.
  ground->setLayer(3);
  GameObject* ghost = ball("Ghost", {-3, 1, 0}, 0.5f);
  ghost->setLayer(4);
  GameObject* solid = ball("Solid", {3, 1, 0}, 0.5f);
  solid->setLayer(5);
  // The pair has no order: it is set as (3, 4) and must read the same as (4, 3).
  physics().ignoreLayerCollision(3, 4);
  EXPECT_TRUE(physics().getIgnoreLayerCollision(4, 3));
  EXPECT_FALSE(physics().getIgnoreLayerCollision(3, 5));
  steps(60);
  // The slab's underside is at -1, so a height below -2 means the ghost went right through. Free
  // fall for 1.2 s covers about 7 m.
  EXPECT_LT(ghost->transform().position().y, -2.0f);
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidBodyTest, ABodyAsleepOnAShelfFallsWhenTheShelfGoes) {
  GameObject* shelf = box("Shelf", {0, 4.5f, 0}, {2, 1, 2});
  GameObject* b = ball("Ball", {0, 5.5f, 0}, 0.5f);
  auto* rb = b->getComponent<RigidBody>();
  steps(200);
  // Sleep is the precondition of this test: a ball still awake would fall anyway and prove
  // nothing.
  ASSERT_TRUE(rb->isSleeping());
  // A sleeping body is not simulated, so removing its support has to wake it, or it would hang in
  // the air. In the 0.6 s that follow it falls about 1.8 m from 5.5, past the limit of 4.5 but not
  // yet to the ground.
  shelf->getComponent<BoxCollider>()->setEnabled(false);
  steps(30);
  EXPECT_FALSE(rb->isSleeping());
  EXPECT_LT(b->transform().position().y, 4.5f);
}

TEST_F(RigidBodyTest, CentreOfMassShiftsWhereTheBodyBalances) {
  // A plank on a narrow ridge tips towards the side that carries its centre of mass.
  box("Ridge", {0, 0.25f, 0}, {0.2f, 0.5f, 4});
  GameObject* plank = box("Plank", {0, 0.6f, 0}, {3, 0.2f, 1});
  auto* rb = plank->addComponent<RigidBody>();
  // The ridge supports only x -0.1 to 0.1, and its top at 0.5 just meets the plank's underside at
  // 0.6 - 0.1. A centre of mass at x 1 is therefore unsupported and the +X end goes down.
  rb->centerOfMass = {1, 0, 0};
  steps(100);
  EXPECT_LT(plank->transform().transformPoint({1.5f, 0, 0}).y, plank->transform().transformPoint({-1.5f, 0, 0}).y - 0.5f);
  // The world centre of mass must follow the plank's present pose, not the one it had when the
  // offset was set.
  EXPECT_TRUE(approx(rb->worldCenterOfMass(), plank->transform().transformPoint({1, 0, 0}), 1e-4f));
}

}  // namespace
}  // namespace vantrel::testing
