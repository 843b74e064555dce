#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class Transform;

// One end of a limb that the body solver can pin: the target it reaches for and how much
// of its position and rotation come from the target (0 = the animated pose, 1 = the target).
struct IKEffector {
  VANTREL_RECORD(IKEffector)
  Ref<Transform> target;
  float positionWeight = 0;
  float rotationWeight = 0;
};

// The body solver of a humanoid: after the animation of the frame (in the late tick) it
// bends each arm and leg with two-bone IK so that its hand or foot reaches its effector's
// target, by the effector's weights, and turns the hand or foot to the target's rotation.
// Bones are found by name below the solver's object (see HumanBones.h); a limb without its
// bones or without a target is left alone. `IKPositionWeight` scales every effector.
class BodyIK : public Behaviour {
  VANTREL_TYPE(BodyIK, Behaviour)
 public:
  IKEffector leftHandEffector;
  IKEffector rightHandEffector;
  IKEffector leftFootEffector;
  IKEffector rightFootEffector;
  float IKPositionWeight = 1;

  void lateUpdate() override;
  // One solver pass now (the late tick calls it).
  void solve();
};

}  // namespace vantrel
