/*
 * Computes a follow pose each step from two eased values, yaw_ and y_, which carry over between
 * steps. The target's yaw and height feed them, the collider then shortens the resulting position,
 * and the aim is taken last, from the corrected position. chased_ records whose values these are,
 * so a change of target snaps them.
 */
#include "platform/cameras/ChaseCamera.h"

#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(ChaseCamera)

void ChaseCamera::reflect(TypeBuilder<ChaseCamera>& t) {
  t.field("distance", &ChaseCamera::distance);
  t.field("angle", &ChaseCamera::angle);
  t.field("height", &ChaseCamera::height);
  t.field("lookHeight", &ChaseCamera::lookHeight);
  t.field("rotationDamping", &ChaseCamera::rotationDamping);
  t.field("heightDamping", &ChaseCamera::heightDamping);
  t.field("collider", &ChaseCamera::collider);
  t.readOnly<float>("heading", [](const ChaseCamera& c) { return c.heading(); });
}

void ChaseCamera::onEnable() {
  chased_ = nullptr;  // whatever it followed before, it starts behind its target again
  VirtualCamera::onEnable();
}

CameraState ChaseCamera::updateState(float dt) {
  Transform* f = Follow.get();
  if (!f) {
    // Forgetting the target makes even the same one count as new when it returns.
    chased_ = nullptr;
    return VirtualCamera::updateState(dt);
  }
  const Vector3 target = f->position();
  const float wantedYaw = f->eulerAngles().y + angle;
  if (f != chased_) {  // a new target: start behind it rather than swing in from elsewhere
    chased_ = f;
    yaw_ = wantedYaw;
    y_ = target.y + height;
    collider.reset();
  }
  // With a damping of 3 and a dt of 0.02 the factor is 0.06.
  yaw_ = mathf::lerpAngle(yaw_, wantedYaw, rotationDamping * dt);
  y_ = mathf::lerp(y_, target.y + height, heightDamping * dt);
  Vector3 pos = target - Quaternion::euler(0, yaw_, 0) * Vector3::forward() * distance;
  // Replaces the target's own height, which the level offset kept, with the eased one.
  pos.y = y_;
  pos = collider.resolve(engine(), target, pos, f, dt);
  const Transform* l = LookAt.get();
  const Vector3 look = l ? l->position() : target + Vector3(0, lookHeight, 0);
  Quaternion rot = transform().rotation();
  // Keeps the old rotation when the aim point coincides with the camera, as there is no direction
  // to look along.
  if ((look - pos).sqrMagnitude() > 1e-8f) rot = Quaternion::lookRotation(look - pos);
  transform().setPositionAndRotation(pos, rot);
  state_ = {pos, rot, fieldOfView};
  return state_;
}

}  // namespace vantrel
