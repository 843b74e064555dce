/*
 * Stands each foot on the ground under it by casting a ray and bending the leg. solve() first
 * refreshes the kept leg bones if the hierarchy has changed, then handles the legs one by one, so
 * a leg without its bones or without ground does not stop the other.
 */
#include "platform/ik/FootGrounderIK.h"

#include "platform/ik/HumanBones.h"
#include "platform/ik/LimbSolver.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(FootGrounderIK)

void FootGrounderIK::reflect(TypeBuilder<FootGrounderIK>& t) {
  t.field("weight", &FootGrounderIK::weight);
  t.field("layers", &FootGrounderIK::layers);
  t.field("maxStep", &FootGrounderIK::maxStep);
  t.field("footHeight", &FootGrounderIK::footHeight);
  t.op("Solve", &FootGrounderIK::solve);
}

void FootGrounderIK::lateUpdate() { solve(); }

void FootGrounderIK::solve() {
  if (weight <= 0) return;
  const uint32_t version = transform().structureVersion();
  // The flag covers the first pass, and is set even when bones are missing, so an incomplete rig
  // is not searched again until its structure changes.
  if (!bonesFound_ || version != bonesVersion_) {
    using B = HumanBodyBones;
    const B legs[2][3] = {{B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot},
                          {B::RightUpperLeg, B::RightLowerLeg, B::RightFoot}};
    findBones(gameObject(), &legs[0][0], 6, &bones_[0][0]);  // one walk of the rig for both legs
    bonesVersion_ = version;
    bonesFound_ = true;
  }
  Physics& physics = Physics::of(engine());
  for (const auto& leg : bones_) {
    Transform* upper = leg[0];
    Transform* mid = leg[1];
    Transform* foot = leg[2];
    if (!upper || !mid || !foot) continue;
    const Vector3 f = foot->position();
    // With maxStep 0.5 and the foot at y = 1, the ray runs from 1.5 down to 0.5.
    auto hit = physics.raycast(f + Vector3(0, maxStep, 0), Vector3::down(), 2 * maxStep, layers, false);
    if (!hit) continue;
    const Vector3 goal(f.x, hit->point.y + footHeight, f.z);
    const Vector3 knee = mid->position() + transform().forward() * 0.3f;
    solveTwoBone(*upper, *mid, *foot, goal, knee, weight);
  }
}

}  // namespace vantrel
