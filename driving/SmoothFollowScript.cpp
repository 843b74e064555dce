/*
 * Places the camera behind its target late in the frame, easing heading and height by a share of
 * the remaining gap and then aiming at the target. Distance is not eased.
 */
#include "driving/SmoothFollowScript.h"

#include "core/PrefKeys.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(SmoothFollowScript)

void SmoothFollowScript::reflect(TypeBuilder<SmoothFollowScript>& t) {
  t.field("target", &SmoothFollowScript::target);
  t.field("distance", &SmoothFollowScript::distance);
  t.field("height", &SmoothFollowScript::height);
  t.field("heightDamping", &SmoothFollowScript::heightDamping);
  t.field("rotationDamping", &SmoothFollowScript::rotationDamping);
  t.field("followTargets", &SmoothFollowScript::followTargets);
  t.op("checkVehicles", &SmoothFollowScript::checkVehicles);
}

void SmoothFollowScript::checkVehicles() {
  // Only a stored 1 replaces the target; otherwise the assigned one stays.
  if (PrefKeys::getInt(engine().prefs(), PrefKeys::Vehicle) != 1) return;
  if (!followTargets.empty() && followTargets[0]) target = &followTargets[0]->transform();
}

void SmoothFollowScript::lateUpdate() {
  checkVehicles();
  Transform* t = target.get();
  if (!t) return;
  const float dt = engine().time().deltaTime;
  Transform& self = transform();
  const Vector3 targetPos = t->position();
  const float wantedYaw = t->eulerAngles().y;
  const float wantedHeight = targetPos.y + height;
  // Angles blend the short way round, so 350 to 10 passes through 0. With damping 3 and a 0.02 s
  // frame, 6% of the gap closes.
  const float yaw = mathf::lerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * dt);
  const float h = mathf::lerp(self.position().y, wantedHeight, heightDamping * dt);
  // Only the yaw is used, so a pitching or rolling target does not tip the camera's place behind
  // it.
  Vector3 pos = targetPos - Quaternion::euler(0, yaw, 0) * Vector3::forward() * distance;
  pos.y = h;
  self.setPosition(pos);
  // Aiming has to follow the move, as the direction depends on the new position.
  self.lookAt(targetPos);
}

}  // namespace vantrel
