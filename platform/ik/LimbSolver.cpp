/*
 * Poses limbs and single bones by applying world-space rotation deltas to their transforms.
 * solveTwoBone works out the joint positions it wants, then turns the upper bone before the middle
 * one; aimBone limits its turn by angle before blending it by weight. Degenerate lengths or
 * directions leave the pose as it is.
 */
#include "platform/ik/LimbSolver.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"

namespace vantrel {

namespace {

// Rotates `bone` in world space by `delta`, keeping its position.
void turn(Transform& bone, Quaternion delta) { bone.setRotation(delta * bone.rotation()); }

}  // namespace

void solveTwoBone(Transform& upper, Transform& mid, Transform& end, Vector3 target, Vector3 bendHint,
                  float weight) {
  weight = mathf::clamp01(weight);
  if (weight <= 0) return;
  const Vector3 a = upper.position();
  const Vector3 b = mid.position();
  const Vector3 c = end.position();
  const float lab = Vector3::distance(a, b);
  const float lbc = Vector3::distance(b, c);
  if (lab < 1e-5f || lbc < 1e-5f) return;
  // The weight moves the goal rather than blending rotations.
  const Vector3 goal = Vector3::lerp(c, target, weight);
  Vector3 toGoal = goal - a;
  float lat = toGoal.magnitude();
  if (lat < 1e-5f) return;
  // Keeps the triangle solvable: bones of 0.4 and 0.3 allow a reach from 0.1001 to 0.6999, so a
  // distant target leaves the limb almost straight.
  lat = std::clamp(lat, std::fabs(lab - lbc) + 1e-4f, lab + lbc - 1e-4f);
  const Vector3 dirGoal = toGoal.normalized();

  // The bend plane: from the hint, or from the current bend when the hint is on the line.
  Vector3 bendDir = Vector3::projectOnPlane(bendHint - a, dirGoal);
  if (bendDir.magnitude() < 1e-5f) bendDir = Vector3::projectOnPlane(b - a, dirGoal);
  if (bendDir.magnitude() < 1e-5f) bendDir = Vector3::projectOnPlane(Vector3::up(), dirGoal);
  if (bendDir.magnitude() < 1e-5f) bendDir = Vector3::projectOnPlane(Vector3::forward(), dirGoal);
  bendDir = bendDir.normalized();

  // Law of cosines: angle at the upper joint between the goal line and the upper bone.
  const float cosA = std::clamp((lab * lab + lat * lat - lbc * lbc) / (2 * lab * lat), -1.0f, 1.0f);
  const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
  // For bones of 3 and 4 and a reach of 5, cosA is 0.6 and sinA 0.8: the joint lands 1.8 along the
  // goal line and 2.4 to the bend side.
  const Vector3 newB = a + (dirGoal * cosA + bendDir * sinA) * lab;
  const Vector3 newC = a + dirGoal * lat;

  turn(upper, Quaternion::fromToRotation(b - a, newB - a));
  // Read again because turning the upper bone has moved the joints below it.
  const Vector3 midNow = mid.position();
  turn(mid, Quaternion::fromToRotation(end.position() - midNow, newC - midNow));
}

void aimBone(Transform& bone, Vector3 localAxis, Vector3 target, float weight, float maxAngle) {
  weight = mathf::clamp01(weight);
  if (weight <= 0) return;
  const Vector3 axis = bone.rotation() * localAxis;
  const Vector3 want = target - bone.position();
  if (want.magnitude() < 1e-5f || axis.magnitude() < 1e-5f) return;
  Quaternion delta = Quaternion::fromToRotation(axis, want);
  const float full = Quaternion::angle(Quaternion::identity(), delta);
  // A 140 degree turn with a limit of 70 keeps half of it.
  if (full > maxAngle && full > 0) delta = Quaternion::slerp(Quaternion::identity(), delta, maxAngle / full);
  turn(bone, Quaternion::slerp(Quaternion::identity(), delta, weight));
}

}  // namespace vantrel
