/*
 * Aims the spine and then the head at the same world point. The order matters when the head hangs
 * below the spine: the head then makes up what the spine's turn has left.
 */
#include "platform/ik/HeadLookIK.h"

#include "platform/ik/HumanBones.h"
#include "platform/ik/LimbSolver.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(HeadLookIK)

void HeadLookIK::reflect(TypeBuilder<HeadLookIK>& t) {
  t.field("target", &HeadLookIK::target);
  t.field("IKPositionWeight", &HeadLookIK::IKPositionWeight);
  t.field("bodyWeight", &HeadLookIK::bodyWeight);
  t.field("clampAngle", &HeadLookIK::clampAngle);
  t.op("Solve", &HeadLookIK::solve);
}

void HeadLookIK::lateUpdate() { solve(); }

void HeadLookIK::solve() {
  Transform* t = target.get();
  if (!t || IKPositionWeight <= 0) return;
  const Vector3 goal = t->position();
  // With the default settings and full IKPositionWeight, the spine's turn is limited to 35 degrees
  // and then scaled by 0.3, so it moves 10.5 degrees at most.
  if (Transform* spine = findBone(gameObject(), HumanBodyBones::Spine))
    aimBone(*spine, Vector3::forward(), goal, IKPositionWeight * bodyWeight, clampAngle * 0.5f);
  if (Transform* head = findBone(gameObject(), HumanBodyBones::Head))
    aimBone(*head, Vector3::forward(), goal, IKPositionWeight, clampAngle);
}

}  // namespace vantrel
