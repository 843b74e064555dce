#pragma once
#include "cinematics/objects/MinMax.h"
#include "core/ICharacterMotor.h"
#include "platform/anim/Animator.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace vantrel {

class FootGrounderIK;
class Grounder;
class RigidBody;

// The physical motor of every humanoid: a rigid body with frozen rotation that turns a
// desired move direction and a jump request into turning, walking or running speed,
// jumping, falling, ground following, body lean and its animation parameters. The ground
// speed comes from the animation's root motion (or from the speed settings), applied when
// the root's Animator finishes its step.
class CharacterController : public Behaviour, public ICharacterMotor, public AnimatorMoveHandler {
  VANTREL_TYPE(CharacterController, Behaviour)
 public:
  Ref<Animator> m_Character;
  bool UseRootMotion = true;
  float m_WalkMovementSpeed = 2;
  MinMax m_RunMovementSpeed{2, 5};
  float m_MovingTurnSpeed = 360;
  float m_StationaryTurnSpeed = 180;
  float m_JumpPower = 12;
  float m_AirMovementSpeed = 5;
  float m_RunDampThreshold = 0.5f;
  float m_MoveSpeedMultiplier = 1;
  float m_AnimSpeedMultiplier = 1;
  float m_LeanAngle = 10;
  int ForwardMask = 0;
  float ForwarCastHeight = 0;
  float ForwarCastDistance = 0;
  Ref<Grounder> m_Grounder;
  // The foot-placement solver below the root, found before the first frame; optional.
  Ref<FootGrounderIK> m_GrounderIK;
  float m_GravityMultiplier = 2;
  float m_GroundCheckDistance = 0.2f;
  float m_GroundCheckDistanceOffset = 0.1f;
  int GroundMask = 0;

  void start() override;

  void Move(Vector3 move, bool jump) override;
  void onAnimatorMove(Animator& animator) override;

  // The obstacle probe: true when nothing of ForwardMask is within ForwarCastDistance.
  bool CanMove(Vector3 direction) const;

  bool isGrounded() const { return m_IsGrounded; }
  float forwardAmount() const { return m_ForwardAmount; }
  float turnAmount() const { return m_TurnAmount; }

 private:
  void HandleGroundedMovement(bool jump);
  void HandleAirborneMovement();
  void UpdateAnimator(Vector3 move);

  Ref<RigidBody> m_Rigidbody;
  Ref<Animator> m_Animator;
  bool m_IsGrounded = false;
  float m_TurnAmount = 0;
  float m_ForwardAmount = 0;
  float m_RunAmount = 0;
  float m_OrigGroundCheckDistance = 0;
  float m_OrigGroundCheckOffsetDistance = 0;
  float m_AngleDiff = 0;
  Vector3 m_MoveDirection;
  bool m_Jumping = false;
  bool CanMoveForward = false;
  bool Interacting = false;

  friend struct CharacterControllerFields;
};

}  // namespace vantrel
