/*
 * Switches a character's hand IK on or off in one call. SetIk is the centre: onEnable and
 * onDisable call it unless Manual is set, and Reset calls it before restoring the pose that awake
 * saved. It drives the prop follower, the body solver's hand effectors and the finger posers,
 * skipping whichever of them is unset.
 */
#include "characters/actions/StateIK.h"

#include "characters/actions/TransformPositionLerp.h"
#include "core/GameManager.h"
#include "platform/ik/BodyIK.h"
#include "platform/ik/FingerPoser.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(StateIK)

struct StateIKFields {
  static void add(TypeBuilder<StateIK>& t) {
    t.privateField("m_lerp", &StateIK::m_lerp);
    t.privateField("DefaultPos", &StateIK::DefaultPos);
  }
};

void StateIK::reflect(TypeBuilder<StateIK>& t) {
  t.field("Manual", &StateIK::Manual);
  t.field("IsPlayer", &StateIK::IsPlayer);
  t.field("Body", &StateIK::Body);
  t.field("EffectPostion", &StateIK::EffectPostion);
  t.field("EffectRotation", &StateIK::EffectRotation);
  t.field("RightHand", &StateIK::RightHand);
  t.field("LeftHand", &StateIK::LeftHand);
  t.field("RightHandPoser", &StateIK::RightHandPoser);
  t.field("LeftHandPoser", &StateIK::LeftHandPoser);
  t.field("RightHandPoseTransfrom", &StateIK::RightHandPoseTransfrom);
  t.field("LeftHandPoseTransForm", &StateIK::LeftHandPoseTransForm);
  StateIKFields::add(t);
  t.op("SetIk", &StateIK::SetIk);
  t.op("Reset", &StateIK::Reset);
}

void StateIK::awake() {
  DefaultPos = transform().position();
  DefaultRot = transform().rotation();
}

void StateIK::onEnable() {
  if (!Manual) SetIk(true);
}

void StateIK::onDisable() {
  if (!Manual) SetIk(false);
}

namespace {

// A channel whose flag is off keeps the weight it had. With the default flags, SetIk(true) gives
// positionWeight 1 and leaves rotationWeight alone. The target is assigned on release too.
void pin(IKEffector& e, Transform* target, float weight, bool position, bool rotation) {
  e.target = target;
  if (position) e.positionWeight = weight;
  if (rotation) e.rotationWeight = weight;
}

// Switching off clears poseRoot as well as disabling the poser, so the source is handed over again
// at each switch-on.
void pose(FingerPoser* poser, Transform* source, bool status) {
  if (!poser) return;
  poser->poseRoot = status ? source : nullptr;
  poser->setEnabled(status);
}

}  // namespace

void StateIK::SetIk(bool status) {
  if (!m_lerp) m_lerp = getComponent<TransformPositionLerp>();
  // The player's body is looked up only while Body is empty, so one that is already set wins.
  if (IsPlayer && !Body)
    if (GameManager* gm = GameManager::Instance(engine()))
      if (gm->Player) Body = gm->Player->gameObject().getComponentInChildren<BodyIK>(true);
  const float weight = status ? 1.0f : 0.0f;
  if (TransformPositionLerp* lerp = m_lerp.get()) lerp->StartLerp(status);
  if (BodyIK* body = Body.get()) {
    if (LeftHand) pin(body->leftHandEffector, LeftHand.get(), weight, EffectPostion, EffectRotation);
    if (RightHand) pin(body->rightHandEffector, RightHand.get(), weight, EffectPostion, EffectRotation);
  }
  pose(RightHandPoser.get(), RightHandPoseTransfrom.get(), status);
  pose(LeftHandPoser.get(), LeftHandPoseTransForm.get(), status);
}

void StateIK::Reset() {
  // This runs first so that the follower has stopped, and has handed the prop back to its stored
  // parent if it uses MakeChild, before the saved pose is written.
  SetIk(false);
  transform().setPositionAndRotation(DefaultPos, DefaultRot);
}

}  // namespace vantrel
