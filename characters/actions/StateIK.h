#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace vantrel {

class BodyIK;
class FingerPoser;
class Transform;
class TransformPositionLerp;

// Hand targets for a character's body solver, switched on and off with an action: it
// points the solver's hand effectors at its targets, sets their weights, hands the finger
// posers their pose sources and starts the prop follower on the same object. Usually on a
// prop (a clipboard, a tool) that the hands hold.
class StateIK : public Behaviour {
  VANTREL_TYPE(StateIK, Behaviour)
 public:
  bool Manual = true;
  bool IsPlayer = false;
  Ref<BodyIK> Body;
  bool EffectPostion = true;
  bool EffectRotation = false;
  Ref<Transform> RightHand;
  Ref<Transform> LeftHand;
  Ref<FingerPoser> RightHandPoser;
  Ref<FingerPoser> LeftHandPoser;
  Ref<Transform> RightHandPoseTransfrom;
  Ref<Transform> LeftHandPoseTransForm;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void SetIk(bool status);
  void Reset();

 private:
  Ref<TransformPositionLerp> m_lerp;
  Vector3 DefaultPos;
  Quaternion DefaultRot = Quaternion::identity();

  friend struct StateIKFields;
};

}  // namespace vantrel
