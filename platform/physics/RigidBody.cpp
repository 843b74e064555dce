/*
 * Gathers what callers ask of a body and keeps it for the physics step. Forces and torques add up
 * in accumulators, velocity changes are written at once and marked dirty, and kinematic targets
 * wait behind flags. Enabling the component adds it to the engine's Physics; disabling or
 * destroying it removes it through the world pointer in its BodyState. Sleep queries and wake
 * requests go through that same pointer, so they need a world to have any effect.
 */
#include "platform/physics/RigidBody.h"

#include "platform/physics/PhysicsState.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(RigidBody)

void RigidBody::reflect(TypeBuilder<RigidBody>& t) {
  // The values are bits that combine: FreezePosition is 2 + 4 + 8 = 14, FreezeRotation is 16 + 32
  // + 64 = 112, and FreezeAll is their sum, 126.
  t.enumType<RigidBodyConstraints>(
      "RigidBodyConstraints",
      {{"None", 0}, {"FreezePositionX", 2}, {"FreezePositionY", 4}, {"FreezePositionZ", 8},
       {"FreezeRotationX", 16}, {"FreezeRotationY", 32}, {"FreezeRotationZ", 64}, {"FreezePosition", 14},
       {"FreezeRotation", 112}, {"FreezeAll", 126}},
      true);
  t.field("mass", &RigidBody::mass)
      .field("drag", &RigidBody::drag)
      .field("angularDrag", &RigidBody::angularDrag)
      .field("useGravity", &RigidBody::useGravity)
      .field("isKinematic", &RigidBody::isKinematic)
      .field("constraints", &RigidBody::constraints)
      .field("centerOfMass", &RigidBody::centerOfMass);
  // Goes through the setter rather than binding the member, so that a write by reflection also
  // raises velocityDirty_.
  t.property<Vector3>("velocity", [](const RigidBody& b) { return b.velocity(); },
                      [](RigidBody& b, Vector3 v) { b.setVelocity(v); });
  t.property<Vector3>("angularVelocity", [](const RigidBody& b) { return b.angularVelocity(); },
                      [](RigidBody& b, Vector3 v) { b.setAngularVelocity(v); });
  t.readOnly<bool>("isSleeping", [](const RigidBody& b) { return b.isSleeping(); });
  t.op("WakeUp", &RigidBody::wakeUp);
}

RigidBody::RigidBody() : state_(std::make_unique<BodyState>()) {}

RigidBody::~RigidBody() {
  if (state_->world) state_->world->removeBody(*this);
}

void RigidBody::onEnable() { Physics::of(engine()).addBody(*this); }

void RigidBody::onDisable() {
  if (state_->world) state_->world->removeBody(*this);
}

// Zero makes an impulse leave the velocity unchanged and avoids dividing by a zero mass.
float RigidBody::inverseMassOrZero() const { return isKinematic || mass <= 0 ? 0.0f : 1.0f / mass; }

void RigidBody::setVelocity(Vector3 v) {
  velocity_ = v;
  velocityDirty_ = true;
}

void RigidBody::setAngularVelocity(Vector3 w) {
  angularVelocity_ = w;
  velocityDirty_ = true;
}

Vector3 RigidBody::worldCenterOfMass() const { return transform().transformPoint(centerOfMass); }

// Force and Acceleration accumulate, while Impulse and VelocityChange show in velocity() straight
// away. With mass 2, a value of 10 adds 10 or 20 to force_, or 5 or 10 to the velocity.
void RigidBody::addForce(Vector3 force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force: force_ += force; break;
    case ForceMode::Acceleration: force_ += force * mass; break;
    case ForceMode::Impulse: setVelocity(velocity_ + force * inverseMassOrZero()); break;
    case ForceMode::VelocityChange: setVelocity(velocity_ + force); break;
  }
}

void RigidBody::addRelativeForce(Vector3 force, ForceMode mode) { addForce(transform().transformDirection(force), mode); }

void RigidBody::addTorque(Vector3 torque, ForceMode mode) {
  if (isKinematic) return;
  // Torque impulses need the inertia, which the simulation holds: they are turned into
  // the equivalent torque over the next step.
  float dt = engine().time().fixedDeltaTime;
  switch (mode) {
    case ForceMode::Force: torque_ += torque; break;
    case ForceMode::Acceleration: torque_ += torque * mass; break;
    // At a step of 0.02 s an impulse of 3 becomes a torque of 150; without a positive step it adds
    // nothing.
    case ForceMode::Impulse: torque_ += dt > 0 ? torque / dt : Vector3::zero(); break;
    case ForceMode::VelocityChange: setAngularVelocity(angularVelocity_ + torque); break;
  }
}

void RigidBody::addForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (isKinematic) return;
  // Measured from the centre of mass, so a force whose line passes through it adds no torque. An
  // arm of (2, 0, 0) and a force of (0, 3, 0) give (0, 0, 6).
  Vector3 arm = position - worldCenterOfMass();
  addForce(force, mode);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    addTorque(Vector3::cross(arm, force), mode);
  else
    addTorque(Vector3::cross(arm, force), ForceMode::Impulse);
}

// A later call replaces the earlier target; the flag is needed because every position, the origin
// included, is a valid target.
void RigidBody::movePosition(Vector3 position) {
  hasMoveTarget_ = true;
  movePosition_ = position;
}

void RigidBody::moveRotation(Quaternion rotation) {
  hasMoveRotation_ = true;
  moveRotation_ = rotation.normalized();
}

bool RigidBody::isSleeping() const { return state_->world && state_->world->isSleeping(*this); }

void RigidBody::wakeUp() {
  if (state_->world) state_->world->wake(*this);
}

}  // namespace vantrel
