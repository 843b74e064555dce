// Two-bone limb IK and the bone aim: the end of a limb reaches a reachable target, stops
// at full stretch towards an unreachable one, keeps its bone lengths, bends towards the
// hint and blends with its weight.
#include <gtest/gtest.h>

#include "platform/components/ComponentTestEngine.h"
#include "platform/ik/LimbSolver.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {
namespace {

using components_test::QuietEngine;

struct Arm {
  Transform* upper;
  Transform* mid;
  Transform* end;
};

// A straight arm along +x from the origin: 0.3 upper, 0.25 lower.
Arm makeArm(Engine& e) {
  GameObject* u = e.createObject("Upper");
  GameObject* m = e.createObject("Mid");
  GameObject* h = e.createObject("Hand");
  m->transform().setParent(&u->transform(), false);
  h->transform().setParent(&m->transform(), false);
  m->transform().setLocalPosition({0.3f, 0, 0});
  h->transform().setLocalPosition({0.25f, 0, 0});
  return {&u->transform(), &m->transform(), &h->transform()};
}

TEST(LimbSolver, ReachesTargetsKeepingBoneLengthsAndBendingToTheHint) {
  struct Case {
    Vector3 target;
    float weight;
    Vector3 expectEnd;
  };
  const Case cases[] = {
      {{0.3f, 0.2f, 0}, 1, {0.3f, 0.2f, 0}},        // reachable: exactly there
      {{0.2f, 0, 0.2f}, 1, {0.2f, 0, 0.2f}},        // out of the arm's start plane
      {{2, 0, 0}, 1, {0.55f, 0, 0}},                // too far: full stretch towards it
      {{0.3f, 0.2f, 0}, 0, {0.55f, 0, 0}},          // weight 0: the pose stays
  };
  for (const Case& c : cases) {
    QuietEngine q;
    Arm arm = makeArm(q.engine);
    solveTwoBone(*arm.upper, *arm.mid, *arm.end, c.target, Vector3(0.3f, 0, -1), c.weight);
    EXPECT_NEAR(Vector3::distance(arm.end->position(), c.expectEnd), 0, 2e-3f) << c.target.x << "," << c.target.y;
    EXPECT_NEAR(Vector3::distance(arm.upper->position(), arm.mid->position()), 0.3f, 1e-4f);
    EXPECT_NEAR(Vector3::distance(arm.mid->position(), arm.end->position()), 0.25f, 1e-4f);
  }
  // The elbow bends towards the hint side (-z).
  QuietEngine q;
  Arm arm = makeArm(q.engine);
  solveTwoBone(*arm.upper, *arm.mid, *arm.end, {0.4f, 0, 0}, Vector3(0.3f, 0, -1), 1);
  EXPECT_LT(arm.mid->position().z, -0.05f);
}

TEST(LimbSolver, HalfWeightStopsHalfWayAndAimIsClamped) {
  QuietEngine q;
  Arm arm = makeArm(q.engine);
  solveTwoBone(*arm.upper, *arm.mid, *arm.end, {0.35f, 0.2f, 0}, Vector3(0.3f, 0, -1), 0.5f);
  EXPECT_NEAR(Vector3::distance(arm.end->position(), Vector3(0.45f, 0.1f, 0)), 0, 2e-3f);

  GameObject* head = q.engine.createObject("Head");
  aimBone(head->transform(), Vector3::forward(), Vector3(0, 0, -5), 1, 70);  // straight behind
  EXPECT_NEAR(Vector3::angle(head->transform().forward(), Vector3::forward()), 70, 0.5f);
  GameObject* eye = q.engine.createObject("Eye");
  aimBone(eye->transform(), Vector3::forward(), Vector3(5, 0, 5), 1, 70);
  EXPECT_NEAR(Vector3::angle(eye->transform().forward(), Vector3(1, 0, 1)), 0, 0.1f);
}

}  // namespace
}  // namespace vantrel
