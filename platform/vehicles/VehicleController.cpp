/*
 * Turns the throttle and steering axes into motor torque, brake torque and steering angle for each
 * wheel collider on every fixed step. StartEngine and KillEngine only flip a flag, which takes
 * effect when fixedUpdate next reads it. The signed forward speed decides whether throttle drives,
 * brakes or is cut off at top speed.
 */
#include "platform/vehicles/VehicleController.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(VehicleController)

void VehicleWheel::reflect(TypeBuilder<VehicleWheel>& t) {
  t.field("collider", &VehicleWheel::collider);
  t.field("steer", &VehicleWheel::steer);
  t.field("drive", &VehicleWheel::drive);
}

void VehicleController::reflect(TypeBuilder<VehicleController>& t) {
  t.field("wheels", &VehicleController::wheels);
  t.field("AudioParent", &VehicleController::AudioParent);
  t.field("canControl", &VehicleController::canControl);
  t.field("engineRunning", &VehicleController::engineRunning);
  t.field("maxMotorTorque", &VehicleController::maxMotorTorque);
  t.field("maxSteerAngle", &VehicleController::maxSteerAngle);
  t.field("maxSpeed", &VehicleController::maxSpeed);
  t.field("brakeTorque", &VehicleController::brakeTorque);
  t.field("idleBrakeTorque", &VehicleController::idleBrakeTorque);
  t.readOnly<float>("currentSpeed", [](const VehicleController& v) { return v.currentSpeed(); });
  t.op("StartEngine", &VehicleController::StartEngine);
  t.op("KillEngine", &VehicleController::KillEngine);
}

void VehicleController::StartEngine() { engineRunning = true; }

void VehicleController::KillEngine() { engineRunning = false; }

RigidBody* VehicleController::body() const { return gameObject().getComponent<RigidBody>(); }

// Negative in reverse, and sideways sliding adds nothing. Without a RigidBody the speed reads as
// zero.
float VehicleController::currentSpeed() const {
  RigidBody* rb = body();
  return rb ? Vector3::dot(rb->velocity(), transform().forward()) : 0.0f;
}

void VehicleController::fixedUpdate() {
  const bool driving = engineRunning && canControl;
  const Input& in = engine().input();
  const float throttle = driving ? mathf::clamp(in.rigAxis("Vertical"), -1.0f, 1.0f) : 0.0f;
  const float steer = driving ? mathf::clamp(in.rigAxis("Horizontal"), -1.0f, 1.0f) : 0.0f;
  const float speed = currentSpeed();
  // Throttle against the direction of travel brakes first, then drives the other way.
  const bool braking = throttle != 0 && speed * throttle < 0 && std::fabs(speed) > 0.5f;
  // Cuts torque only in the direction of travel. At speed 12 with maxSpeed 12, full forward
  // throttle gives no torque, while reverse throttle makes the product negative and brakes.
  const bool overSpeed = std::fabs(speed) >= maxSpeed && speed * throttle > 0;
  for (VehicleWheel& w : wheels) {
    WheelCollider* wc = w.collider.get();
    if (!wc) continue;
    // Wheels that do not steer keep whatever angle their collider has.
    if (w.steer) wc->steerAngle = steer * maxSteerAngle;
    wc->motorTorque = (w.drive && !braking && !overSpeed) ? throttle * maxMotorTorque : 0.0f;
    // With throttle -1 at speed 5, the wheels get brakeTorque and no motor torque; at speed 0.4
    // they get no brake, and driven wheels pull backwards at once. Above top speed with the
    // throttle still held, neither applies and the machine coasts.
    wc->brakeTorque = braking ? brakeTorque : (throttle == 0 ? idleBrakeTorque : 0.0f);
  }
}

}  // namespace vantrel
