#pragma once
#include <optional>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Physics;

// Spring and damper of a wheel's suspension.
struct JointSpring {
  VANTREL_RECORD(JointSpring)
  float spring = 35000;  // newtons per metre of compression
  float damper = 4500;   // newtons per metre per second of compression speed
};

// Where a wheel touches the ground, and how its tyre slides there.
struct WheelHit {
  Vector3 point;
  Vector3 normal;
  Vector3 forwardDir;   // rolling direction along the ground
  Vector3 sidewaysDir;  // to the wheel's right along the ground
  float force = 0;      // suspension force, newtons
  float forwardSlip = 0;   // (tyre surface speed - ground speed) / max(|ground speed|, 1 m/s)
  float sidewaysSlip = 0;  // sideways sliding speed / max(|rolling speed|, 1 m/s)
  Collider* collider = nullptr;
};

// A wheel of a vehicle: a ray cast down from `center` along the object's down axis finds
// the ground; the suspension holds the vehicle's RigidBody (on this object or an ancestor)
// up, and the tyre drives, brakes and grips it. Steer angle turns the wheel about the
// object's up axis (degrees, positive to the right).
class WheelCollider final : public Behaviour {
  VANTREL_TYPE(WheelCollider, Behaviour)
 public:
  WheelCollider();
  ~WheelCollider() override;

  Vector3 center;                 // top of the suspension, object local space
  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  float mass = 20;                // of the wheel, for its spin
  JointSpring suspensionSpring;
  float forwardFriction = 1;      // grip coefficients of the tyre
  float sidewaysFriction = 1;
  float motorTorque = 0;          // newton-metres, positive drives forward
  float brakeTorque = 0;          // newton-metres, >= 0
  float steerAngle = 0;
  // Torque per radian per second of spin that the bearings and the rolling tyre take
  // from the wheel, whether it is driven or not: a released vehicle slows to a stop.
  float wheelDampingRate = 0.25f;

  float rpm() const { return rpm_; }
  bool isGrounded() const { return hit_.has_value(); }
  // The ground contact of the last physics step, if the wheel touched ground.
  std::optional<WheelHit> groundHit() const { return hit_; }
  bool getGroundHit(WheelHit* out) const;
  // Where the wheel's model should be: centre and rotation (steer and spin included).
  void getWorldPose(Vector3* position, Quaternion* rotation) const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics;
  Physics* world_ = nullptr;
  std::optional<WheelHit> hit_;
  float hitDistance_ = 0;
  float compression_ = 0;
  float spin_ = 0;       // radians per second
  float slipSpin_ = 0;   // spin beyond rolling while the tyre cannot pass the torque on
  float spinAngle_ = 0;  // degrees, for the pose
  float rpm_ = 0;
};

}  // namespace vantrel
