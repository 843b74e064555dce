#pragma once
#include "core/IUpdateOptimizer.h"
#include "platform/ik/HumanBones.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Animator;
class Transform;

// Keeps a prop on a bone of a character's rig: while following, the prop eases towards the
// bone (plus an offset in the prop's own rotation) at a rate that ramps up over the first
// second, and takes the character's rotation plus an offset. Its work runs from the game
// manager's tick list while it is enabled.
class TransformPositionLerp : public Behaviour, public IUpdateOptimizer {
  VANTREL_TYPE(TransformPositionLerp, Behaviour)
 public:
  bool IsPlayer = false;
  bool MakeChild = false;
  Ref<Animator> Character;
  HumanBodyBones BoneToFollow = HumanBodyBones::RightHand;
  Vector3 PositionOffset;
  Vector3 RotationOffset;

  void onEnable() override { AddUpdate(); }
  void onDisable() override { RemoveUpdate(); }

  void StartLerp(bool value);

  void AddUpdate() override;
  void RemoveUpdate() override;
  void TickUpdate() override;

  bool following() const { return LerpPosition; }

 private:
  bool LerpPosition = false;
  float PositionLerpSpeed = 2;
  float PositionLerpTimer = 0;
  Ref<Transform> currentParent;
  float speed = 0;

  friend struct TransformPositionLerpFields;
};

}  // namespace vantrel
