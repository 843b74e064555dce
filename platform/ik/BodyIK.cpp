/*
 * Pulls the hands and feet of a humanoid to target transforms, one limb after another. The late
 * tick and the reflected "Solve" operation both run solve(), which gives solveLimb each effector
 * with its three bones and a bend direction. There the bones are looked up anew on every pass, the
 * limb is bent towards the target, and the end bone is turned last.
 */
#include "platform/ik/BodyIK.h"

#include "platform/ik/HumanBones.h"
#include "platform/ik/LimbSolver.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(BodyIK)

void IKEffector::reflect(TypeBuilder<IKEffector>& t) {
  t.field("target", &IKEffector::target);
  t.field("positionWeight", &IKEffector::positionWeight);
  t.field("rotationWeight", &IKEffector::rotationWeight);
}

void BodyIK::reflect(TypeBuilder<BodyIK>& t) {
  t.field("leftHandEffector", &BodyIK::leftHandEffector);
  t.field("rightHandEffector", &BodyIK::rightHandEffector);
  t.field("leftFootEffector", &BodyIK::leftFootEffector);
  t.field("rightFootEffector", &BodyIK::rightFootEffector);
  t.field("IKPositionWeight", &BodyIK::IKPositionWeight);
  t.op("Solve", &BodyIK::solve);
}

namespace {

struct Limb {
  HumanBodyBones upper, mid, end;
  Vector3 bendSide;  // where the middle joint points, in the body's space
};

void solveLimb(const GameObject& body, const Limb& limb, const IKEffector& e, float master) {
  Transform* target = e.target.get();
  if (!target) return;
  const HumanBodyBones wanted[3] = {limb.upper, limb.mid, limb.end};
  Transform* bones[3];
  findBones(body, wanted, 3, bones);
  Transform* upper = bones[0];
  Transform* mid = bones[1];
  Transform* end = bones[2];
  // One missing bone skips the whole limb, the end's rotation included.
  if (!upper || !mid || !end) return;
  // The product is clamped, not its factors: 0.5 under a master of 0.5 pulls by 0.25, while 2
  // under 0.5 gives a full 1.
  const float pw = mathf::clamp01(e.positionWeight * master);
  if (pw > 0) {
    // Turning bendSide by the body's rotation keeps the bend on the same side of the character
    // whichever way it faces.
    const Vector3 hint = mid->position() + body.transform().rotation() * limb.bendSide;
    solveTwoBone(*upper, *mid, *end, target->position(), hint, pw);
  }
  // Comes after the bend, which can carry the end bone along and so disturb a rotation set
  // earlier.
  const float rw = mathf::clamp01(e.rotationWeight * master);
  if (rw > 0) end->setRotation(Quaternion::slerp(end->rotation(), target->rotation(), rw));
}

}  // namespace

void BodyIK::lateUpdate() { solve(); }

void BodyIK::solve() {
  const GameObject& body = gameObject();
  using B = HumanBodyBones;
  // Elbows bend backwards, knees forwards.
  solveLimb(body, {B::LeftUpperArm, B::LeftLowerArm, B::LeftHand, Vector3(0, 0, -0.3f)}, leftHandEffector,
            IKPositionWeight);
  solveLimb(body, {B::RightUpperArm, B::RightLowerArm, B::RightHand, Vector3(0, 0, -0.3f)}, rightHandEffector,
            IKPositionWeight);
  solveLimb(body, {B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, Vector3(0, 0, 0.3f)}, leftFootEffector,
            IKPositionWeight);
  solveLimb(body, {B::RightUpperLeg, B::RightLowerLeg, B::RightFoot, Vector3(0, 0, 0.3f)}, rightFootEffector,
            IKPositionWeight);
}

}  // namespace vantrel
