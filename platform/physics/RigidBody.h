#pragma once
#include <memory>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace vantrel {

struct BodyState;
class Physics;

// Makes its object (with the colliders on it and on its children) move under physics.
// A kinematic body is moved only by its transform or movePosition/moveRotation and pushes
// dynamic bodies aside. Field changes are seen by the next physics step.
class RigidBody final : public Behaviour {
  VANTREL_TYPE(RigidBody, Behaviour)
 public:
  RigidBody();
  ~RigidBody() override;

  float mass = 1;
  float drag = 0;            // linear velocity lost per second: v *= 1 / (1 + drag * dt)
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidBodyConstraints constraints = RigidBodyConstraints::None;
  Vector3 centerOfMass;      // in the object's local space

  Vector3 velocity() const { return velocity_; }
  void setVelocity(Vector3 v);
  Vector3 angularVelocity() const { return angularVelocity_; }  // radians per second
  void setAngularVelocity(Vector3 w);
  Vector3 worldCenterOfMass() const;

  void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  // Kinematic motion to a pose, reached in the next physics step.
  void movePosition(Vector3 position);
  void moveRotation(Quaternion rotation);

  bool isSleeping() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics;
  float inverseMassOrZero() const;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  bool velocityDirty_ = false;
  Vector3 force_;   // accumulated for the next step, newtons
  Vector3 torque_;  // newton-metres
  bool hasMoveTarget_ = false;
  Vector3 movePosition_;
  bool hasMoveRotation_ = false;
  Quaternion moveRotation_;
  std::unique_ptr<BodyState> state_;
};

}  // namespace vantrel
