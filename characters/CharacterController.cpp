/*
 * Turns one world-space move vector per call into grounding, turning, animation parameters and
 * body velocity. Move works in a fixed order: it probes the ground through the Grounder, runs the
 * grounded or airborne branch, derives forward, run and turn amounts from the move in local space,
 * then hands them to the animator. onAnimatorMove reads the same stored amounts and sets the
 * horizontal velocity, leaving the vertical part to gravity and jumps. start has to run first,
 * because it fetches the components and saves the probe distances that a jump overwrites.
 */
#include "characters/CharacterController.h"

#include <cmath>

#include "characters/Grounder.h"
#include "platform/ik/FootGrounderIK.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(CharacterController)

struct CharacterControllerFields {
  // The struct is a friend of the class, which lets it take the addresses of the private members
  // as well.
  static void add(TypeBuilder<CharacterController>& t) {
    using C = CharacterController;
    t.field("m_Character", &C::m_Character);
    t.field("UseRootMotion", &C::UseRootMotion);
    t.field("m_WalkMovementSpeed", &C::m_WalkMovementSpeed);
    t.field("m_RunMovementSpeed", &C::m_RunMovementSpeed);
    t.field("m_MovingTurnSpeed", &C::m_MovingTurnSpeed);
    t.field("m_StationaryTurnSpeed", &C::m_StationaryTurnSpeed);
    t.field("m_JumpPower", &C::m_JumpPower);
    t.field("m_AirMovementSpeed", &C::m_AirMovementSpeed);
    t.field("m_RunDampThreshold", &C::m_RunDampThreshold);
    t.field("m_MoveSpeedMultiplier", &C::m_MoveSpeedMultiplier);
    t.field("m_AnimSpeedMultiplier", &C::m_AnimSpeedMultiplier);
    t.field("m_LeanAngle", &C::m_LeanAngle);
    t.field("ForwardMask", &C::ForwardMask);
    t.field("ForwarCastHeight", &C::ForwarCastHeight);
    t.field("ForwarCastDistance", &C::ForwarCastDistance);
    t.field("m_Grounder", &C::m_Grounder);
    t.privateField("m_GrounderIK", &C::m_GrounderIK);
    t.field("m_GravityMultiplier", &C::m_GravityMultiplier);
    t.field("m_GroundCheckDistance", &C::m_GroundCheckDistance);
    t.field("m_GroundCheckDistanceOffset", &C::m_GroundCheckDistanceOffset);
    t.field("GroundMask", &C::GroundMask);
    t.privateField("m_Rigidbody", &C::m_Rigidbody);
    t.privateField("m_Animator", &C::m_Animator);
    t.privateField("m_IsGrounded", &C::m_IsGrounded);
    t.privateField("m_TurnAmount", &C::m_TurnAmount);
    t.privateField("m_ForwardAmount", &C::m_ForwardAmount);
    t.privateField("m_RunAmount", &C::m_RunAmount);
    t.privateField("m_OrigGroundCheckDistance", &C::m_OrigGroundCheckDistance);
    t.privateField("m_OrigGroundCheckOffsetDistance", &C::m_OrigGroundCheckOffsetDistance);
    t.privateField("m_AngleDiff", &C::m_AngleDiff);
    t.privateField("m_MoveDirection", &C::m_MoveDirection);
    t.privateField("m_Jumping", &C::m_Jumping);
    t.privateField("CanMoveForward", &C::CanMoveForward);
    t.privateField("Interacting", &C::Interacting);
  }
};

void CharacterController::reflect(TypeBuilder<CharacterController>& t) {
  CharacterControllerFields::add(t);
  t.op("CanMove", &CharacterController::CanMove);
}

namespace {
// On the ground the Grounder sets the root's height, so Y is frozen to keep gravity from working
// against it. kAirborne frees Y again for jumping and falling.
constexpr RigidBodyConstraints kGrounded = RigidBodyConstraints::FreezeRotation | RigidBodyConstraints::FreezePositionY;
constexpr RigidBodyConstraints kAirborne = RigidBodyConstraints::FreezeRotation;
}  // namespace

void CharacterController::start() {
  m_Rigidbody = getComponent<RigidBody>();
  m_Animator = getComponent<Animator>();
  m_GrounderIK = gameObject().getComponentInChildren<FootGrounderIK>(true);
  if (RigidBody* rb = m_Rigidbody.get()) {
    rb->useGravity = true;
    rb->constraints = RigidBodyConstraints::FreezeRotation;
  }
  // Jumping overwrites the two live distances with 0 and then 0.01, so the configured values are
  // kept here for the falling branch to restore.
  m_OrigGroundCheckDistance = m_GroundCheckDistance;
  m_OrigGroundCheckOffsetDistance = m_GroundCheckDistanceOffset;
  // Loading here gives the probe its settings before the first Move. Without a Grounder, Move
  // returns at once.
  if (Grounder* g = m_Grounder.get()) g->ensureLoaded(engine());
  else engine().log().error("There is No Grounder Assign To this Object");
}

// Casts one ray along a world-space direction, so only what crosses that line at ForwarCastHeight
// counts as an obstacle. The last argument leaves triggers out.
bool CharacterController::CanMove(Vector3 direction) const {
  const Vector3 origin = transform().position() + Vector3(0, ForwarCastHeight, 0);
  return !Physics::of(engine()).raycast(origin, direction, ForwarCastDistance, ForwardMask, false).has_value();
}

void CharacterController::Move(Vector3 move, bool jump) {
  Grounder* grounder = m_Grounder.get();
  if (!grounder) return;
  Animator* anim = m_Animator.get();
  if (anim) {
    m_Jumping = anim->getBool("Jumping");
    Interacting = anim->getBool("Interacting");
  }
  // An interaction cancels the input but not the step: grounding, damping and the animator still
  // run with a zero move.
  if (Interacting) move = Vector3::zero();
  Transform& root = transform();
  // With no input the heading falls back to the current facing, so m_AngleDiff stays near 0
  // instead of measuring against world forward.
  m_MoveDirection = move.magnitude() == 0 ? root.forward() : move;
  // Only longer vectors are shortened, so partial input survives: (0.3, 0, 0.4) stays at length
  // 0.5, while (3, 0, 4) becomes (0.6, 0, 0.8).
  if (move.magnitude() > 1) move = move.normalized();
  const Vector3 worldMove = move;
  move = root.inverseTransformDirection(move);

  // This also moves the root to the ground height, so it comes before the obstacle probe, which
  // starts from the root's position.
  m_IsGrounded = grounder->Grounded(root, m_GroundCheckDistance, m_GroundCheckDistanceOffset, GroundMask, this);
  if (m_IsGrounded) HandleGroundedMovement(jump);
  else HandleAirborneMovement();

  CanMoveForward = CanMove(root.forward());
  // An obstacle zeroes the forward amount only. The turn below still uses the full move, so a
  // blocked character can turn away.
  m_ForwardAmount = CanMoveForward ? move.z : 0.0f;
  m_RunAmount = 100.0f * mathf::clamp01(m_ForwardAmount);
  // Zero is straight ahead and positive is towards local +x: a local move of (1, 0, 0) gives about
  // 1.571.
  m_TurnAmount = std::atan2(move.x, move.z);

  // Extra turn on top of the animation's: the turn amount enters in radians as it is.
  const float dt = engine().time().deltaTime;
  const float turnSpeed = mathf::lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount);
  // Standing still with a turn of 1.571, a speed of 180 and a 0.02 s step, this passes about 5.65.
  root.rotate(Vector3(0, m_TurnAmount * turnSpeed * dt, 0));

  // Read after the rotation, so the difference is what remains once this step's turn is done.
  // deltaAngle takes the short way round: facing 170 and heading -170 give 20.
  const Vector3 f = root.forward();
  const float facing = std::atan2(f.x, f.z) * mathf::kRad2Deg;
  const float heading = std::atan2(m_MoveDirection.x, m_MoveDirection.z) * mathf::kRad2Deg;
  m_AngleDiff = mathf::deltaAngle(facing, heading);

  if (m_IsGrounded && m_Character) {
    Transform& model = m_Character->transform();
    const Quaternion lean = Quaternion::euler(move.z * m_LeanAngle * mathf::clamp01(m_RunAmount), 0, -move.x * m_LeanAngle);
    // The lean goes on the model's local rotation, so the root's axes, used for movement, do not
    // tilt with it. A 0.02 s step covers a tenth of the remaining angle.
    model.setLocalRotation(Quaternion::slerp(model.localRotation(), lean, 5 * dt));
  }

  UpdateAnimator(worldMove);

  // Feet stay planted on the ground while grounded and hang looser in the air.
  if (FootGrounderIK* feet = m_GrounderIK.get())
    feet->weight = mathf::moveTowards(feet->weight, m_IsGrounded ? 1.0f : 0.5f, 2 * dt);

  // HandleGroundedMovement may have cleared m_IsGrounded since the probe, so this keeps Y free on
  // the step that starts a jump.
  if (RigidBody* rb = m_Rigidbody.get()) rb->constraints = m_IsGrounded ? kGrounded : kAirborne;
}

void CharacterController::UpdateAnimator(Vector3 move) {
  Animator* anim = m_Animator.get();
  if (!anim) return;
  const float dt = engine().time().deltaTime;
  anim->setFloat("Walk", m_ForwardAmount > 0.1f ? 1.0f : 0.0f);
  anim->setFloat("Turn", m_TurnAmount, 0.1f, dt);
  anim->setFloat("Run", m_ForwardAmount > 0.75f ? m_RunAmount : 3.0f, m_RunDampThreshold, dt);
  anim->setBool("OnGround", m_IsGrounded);
  anim->setBool("CanMove", CanMoveForward);
  const float vy = m_Rigidbody ? m_Rigidbody->velocity().y : 0.0f;
  // "JumpHeight" carries the vertical velocity, not a height: positive while rising, negative
  // while falling.
  anim->setFloat("JumpHeight", m_IsGrounded ? 0.0f : vy, 0.1f, dt);
  anim->setFloat("JumpForward", m_ForwardAmount, 0.1f, dt);
  // Converts degrees to radians: 20 becomes about 0.349.
  anim->setFloat("AngleDeltaRad", m_AngleDiff * 0.0174533f);
  // Ground was found while the animator still reports a jump, so a landing state is due. The name
  // checks keep a landing already playing from being restarted on each call.
  if (m_Jumping && m_IsGrounded) {
    const AnimatorStateInfo state = anim->getCurrentAnimatorStateInfo(0);
    if (m_ForwardAmount <= 0.1f) {
      if (!state.isName("Land")) anim->crossFadeInFixedTime("Land", 0.1f);
    } else if (!state.isName("RunLand")) {
      anim->crossFadeInFixedTime("RunLand", 0.1f);
    }
  }
  anim->speed = (m_IsGrounded && move.magnitude() > 0) ? m_AnimSpeedMultiplier : 1.0f;
}

void CharacterController::HandleGroundedMovement(bool jump) {
  if (!jump || !m_IsGrounded) return;
  if (Animator* anim = m_Animator.get()) anim->crossFadeInFixedTime("Jump", 0.1f);
  // Shrinks the probe to nothing so that the next Move does not find the ground just left and pull
  // the body back.
  m_GroundCheckDistance = 0;
  m_GroundCheckDistanceOffset = 0;
  if (RigidBody* rb = m_Rigidbody.get()) {
    rb->constraints = kAirborne;
    const Vector3 v = rb->velocity();
    rb->setVelocity(Vector3(v.x, m_JumpPower, v.z));
  }
  // Must be cleared here, or the end of Move would freeze Y again and stop the jump.
  m_IsGrounded = false;
  if (Animator* anim = m_Animator.get()) anim->applyRootMotion = false;
}

void CharacterController::HandleAirborneMovement() {
  RigidBody* rb = m_Rigidbody.get();
  if (!rb) return;
  const Vector3 g = Physics::of(engine()).gravity();
  // A force, not an acceleration: a body of mass 1 falls under m_GravityMultiplier times
  // gravity, a heavier one closer to plain gravity.
  rb->addForce(g * m_GravityMultiplier - g, ForceMode::Force);
  // The full probe returns only while falling. While rising, or at exactly zero vertical speed, a
  // 0.01 probe keeps nearby ground from catching the body too early.
  if (rb->velocity().y < 0) {
    m_GroundCheckDistance = m_OrigGroundCheckDistance;
    m_GroundCheckDistanceOffset = m_OrigGroundCheckOffsetDistance;
  } else {
    m_GroundCheckDistance = 0.01f;
    m_GroundCheckDistanceOffset = 0.01f;
  }
}

void CharacterController::onAnimatorMove(Animator& animator) {
  RigidBody* rb = m_Rigidbody.get();
  if (!rb) return;
  const float dt = engine().time().deltaTime;
  const Vector3 forward = transform().forward();
  Vector3 v;
  // The dt test also protects the division below when time is paused.
  if (m_IsGrounded && !m_Jumping && dt > 0) {
    if (UseRootMotion) {
      // Turns the animation's step into a velocity: 0.05 units in 0.02 s is 2.5 per second before
      // the multiplier.
      v = animator.deltaPosition() * m_MoveSpeedMultiplier / dt;
    } else {
      const float speed = m_ForwardAmount < 0.75f
                              ? m_WalkMovementSpeed
                              : mathf::lerp(m_RunMovementSpeed.min, m_RunMovementSpeed.max, m_RunAmount);
      // The forward amount scales the speed again: 0.5 at a walking speed of 2 moves at 1, and a
      // negative amount moves backwards.
      v = forward * m_ForwardAmount * speed;
    }
  } else {
    v = forward * m_AirMovementSpeed * m_ForwardAmount;
  }
  // The vertical velocity is kept, otherwise each animator step would cancel the jump or the fall.
  rb->setVelocity(Vector3(v.x, rb->velocity().y, v.z));
}

}  // namespace vantrel
