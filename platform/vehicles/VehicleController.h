#pragma once
#include <vector>

#include "platform/physics/IVehicleController.h"
#include "platform/scene/Component.h"

namespace vantrel {

class RigidBody;
class WheelCollider;

// One wheel of a VehicleController: its collider, whether it steers and whether the
// engine drives it.
struct VehicleWheel {
  VANTREL_RECORD(VehicleWheel)
  Ref<WheelCollider> collider;
  bool steer = false;
  bool drive = true;
};

// Drives a machine on wheel colliders from the touch rig's "Vertical" (throttle, negative
// reverses) and "Horizontal" (steering) axes, but only while its engine runs and
// `canControl` is set; otherwise the wheels get no torque and the machine rolls to a halt
// under `idleBrakeTorque`. `AudioParent` is the root of the machine's sound sources, which
// the game hides to silence the machine.
class VehicleController final : public Behaviour, public IVehicleController {
  VANTREL_TYPE(VehicleController, Behaviour)
 public:
  std::vector<VehicleWheel> wheels;
  Ref<GameObject> AudioParent;
  bool canControl = false;
  bool engineRunning = false;
  float maxMotorTorque = 400;    // newton-metres per driven wheel at full throttle
  float maxSteerAngle = 30;      // degrees at full stick
  float maxSpeed = 12;           // metres per second; no more torque above it
  float brakeTorque = 1500;      // per wheel, when the throttle opposes the motion
  float idleBrakeTorque = 200;   // per wheel, with no throttle or no control

  // Starts the engine: from then on the machine answers the controls while canControl is set.
  void StartEngine();
  void KillEngine();

  float currentSpeed() const override;

  void fixedUpdate() override;

 private:
  RigidBody* body() const;
};

}  // namespace vantrel
