/*
 * Makes a prop follow a bone of a character's rig. StartLerp sets the LerpPosition flag and
 * restarts the speed ramp; TickUpdate, run from the game manager's tick list, reads both and moves
 * the prop. Membership of that list goes with the component's enabled state, so StartLerp on a
 * disabled component records the request but no following happens until it is enabled.
 */
#include "characters/actions/TransformPositionLerp.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(TransformPositionLerp)

struct TransformPositionLerpFields {
  static void add(TypeBuilder<TransformPositionLerp>& t) {
    using T = TransformPositionLerp;
    t.privateField("LerpPosition", &T::LerpPosition);
    t.privateField("PositionLerpSpeed", &T::PositionLerpSpeed);
    t.privateField("PositionLerpTimer", &T::PositionLerpTimer);
    t.privateField("currentParent", &T::currentParent);
    t.privateField("speed", &T::speed);
  }
};

void TransformPositionLerp::reflect(TypeBuilder<TransformPositionLerp>& t) {
  // The numbers are written by hand here, so they have to agree with HumanBodyBones.
  t.enumType<HumanBodyBones>(
      "HumanBodyBones",
      {{"Hips", 0}, {"Spine", 1}, {"Chest", 2}, {"Neck", 3}, {"Head", 4}, {"LeftUpperArm", 5},
       {"LeftLowerArm", 6}, {"LeftHand", 7}, {"RightUpperArm", 8}, {"RightLowerArm", 9}, {"RightHand", 10},
       {"LeftUpperLeg", 11}, {"LeftLowerLeg", 12}, {"LeftFoot", 13}, {"RightUpperLeg", 14},
       {"RightLowerLeg", 15}, {"RightFoot", 16}});
  t.field("IsPlayer", &TransformPositionLerp::IsPlayer);
  t.field("MakeChild", &TransformPositionLerp::MakeChild);
  t.field("Character", &TransformPositionLerp::Character);
  t.field("BoneToFollow", &TransformPositionLerp::BoneToFollow);
  t.field("PositionOffset", &TransformPositionLerp::PositionOffset);
  t.field("RotationOffset", &TransformPositionLerp::RotationOffset);
  TransformPositionLerpFields::add(t);
  t.op("StartLerp", &TransformPositionLerp::StartLerp);
}

void TransformPositionLerp::StartLerp(bool value) {
  if (IsPlayer && !Character)
    if (GameManager* gm = GameManager::Instance(engine())) Character = gm->Player;
  LerpPosition = value;
  if (MakeChild) {
    Transform& self = transform();
    if (value) {
      // The old parent has to be read before setParent replaces it; StartLerp(false) returns the
      // prop to it.
      if (self.parent()) currentParent = self.parent();
      if (Character) self.setParent(&Character->transform(), true);
    } else if (currentParent) {
      self.setParent(currentParent.get(), true);
    }
  }
  // Start and stop both clear the ramp, so a later start eases in from zero again.
  speed = 0;
  PositionLerpTimer = 0;
}

void TransformPositionLerp::AddUpdate() {
  if (GameManager* gm = GameManager::Instance(engine())) gm->m_TickUpdate.add(*this, &TransformPositionLerp::TickUpdate);
}

void TransformPositionLerp::RemoveUpdate() {
  if (GameManager* gm = GameManager::Instance(engine())) gm->m_TickUpdate.remove(*this, &TransformPositionLerp::TickUpdate);
}

void TransformPositionLerp::TickUpdate() {
  Animator* character = Character.get();
  // Returning before the timer advances keeps the ramp at zero until there is a character to
  // follow.
  if (!character || !LerpPosition) return;
  const float dt = engine().time().deltaTime;
  PositionLerpTimer += dt;
  // The speed climbs to 1000 over the first second and then stays there. If the first tick lasts
  // 0.02 s, the timer is 0.02, speed is 20 and the lerp factor is 0.02 * 20 = 0.4, so the prop
  // covers 40% of the gap.
  if (PositionLerpTimer < 100) speed = 1000 * std::min(PositionLerpTimer, 1.0f);
  Transform* bone = findBone(character->gameObject(), BoneToFollow);
  Transform& self = transform();
  // Without a matching bone the character's own position is the anchor.
  const Vector3 bonePos = bone ? bone->position() : character->transform().position();
  // PositionOffset is turned by the rotation the prop had before this tick, since setRotation
  // comes last.
  const Vector3 goal = bonePos + self.rotation() * PositionOffset;
  self.setPosition(Vector3::lerp(self.position(), goal, dt * speed));
  self.setRotation(character->transform().rotation() * Quaternion::euler(RotationOffset));
}

}  // namespace vantrel
