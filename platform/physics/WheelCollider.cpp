#include "platform/physics/WheelCollider.h"

#include "platform/physics/Physics.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(WheelCollider)

void JointSpring::reflect(TypeBuilder<JointSpring>& t) {
  t.field("spring", &JointSpring::spring).field("damper", &JointSpring::damper);
}

void WheelCollider::reflect(TypeBuilder<WheelCollider>& t) {
  t.field("center", &WheelCollider::center)
      .field("radius", &WheelCollider::radius)
      .field("suspensionDistance", &WheelCollider::suspensionDistance)
      .field("mass", &WheelCollider::mass)
      .field("suspensionSpring", &WheelCollider::suspensionSpring)
      .field("forwardFriction", &WheelCollider::forwardFriction)
      .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
      .field("motorTorque", &WheelCollider::motorTorque)
      .field("brakeTorque", &WheelCollider::brakeTorque)
      .field("steerAngle", &WheelCollider::steerAngle);
  t.readOnly<float>("rpm", [](const WheelCollider& w) { return w.rpm(); });
  t.readOnly<bool>("isGrounded", [](const WheelCollider& w) { return w.isGrounded(); });
  t.readOnly<float>("sidewaysSlip", [](const WheelCollider& w) { return w.hit_ ? w.hit_->sidewaysSlip : 0.0f; });
  t.readOnly<float>("forwardSlip", [](const WheelCollider& w) { return w.hit_ ? w.hit_->forwardSlip : 0.0f; });
}

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
  if (world_) world_->removeWheel(*this);
}

void WheelCollider::onEnable() { Physics::of(engine()).addWheel(*this); }

void WheelCollider::onDisable() {
  if (world_) world_->removeWheel(*this);
  hit_.reset();
}

bool WheelCollider::getGroundHit(WheelHit* out) const {
  if (!hit_) return false;
  if (out) *out = *hit_;
  return true;
}

void WheelCollider::getWorldPose(Vector3* position, Quaternion* rotation) const {
  const Transform& t = transform();
  Vector3 top = t.transformPoint(center);
  float drop = hit_ ? std::max(0.0f, hitDistance_ - radius) : suspensionDistance;
  if (position) *position = top - t.up() * drop;
  if (rotation) *rotation = t.rotation() * Quaternion::euler(0, steerAngle, 0) * Quaternion::euler(spinAngle_, 0, 0);
}

}  // namespace vantrel
