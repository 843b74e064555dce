#include "platform/cameras/CameraCollider.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

void CameraCollider::reflect(TypeBuilder<CameraCollider>& t) {
  t.field("enabled", &CameraCollider::enabled);
  t.field("collideAgainst", &CameraCollider::collideAgainst);
  t.field("minimumDistance", &CameraCollider::minimumDistance);
  t.field("cameraRadius", &CameraCollider::cameraRadius);
  t.field("pivotHeight", &CameraCollider::pivotHeight);
  t.field("pullInTime", &CameraCollider::pullInTime);
  t.field("easeOutTime", &CameraCollider::easeOutTime);
  t.readOnly<float>("distance", [](const CameraCollider& c) { return c.distance(); });
}

namespace {

// The transform under which every collider belongs to the target: the object carrying the
// rigid body that moves the target (a character, a machine), else the target itself.
const Transform* ownRoot(const Transform* own) {
  if (!own) return nullptr;
  if (RigidBody* body = own->gameObject().getComponentInParent<RigidBody>()) return &body->transform();
  return own;
}

// Eases `from` towards `to` so that about 98% of the way is covered in `time` seconds.
float ease(float from, float to, float time, float dt) {
  if (time <= 0) return to;
  return from + (to - from) * (1 - std::exp(-4 * dt / time));
}

}  // namespace

float CameraCollider::clearDistance(Engine& engine, Vector3 pivot, Vector3 dir, float wanted,
                                    const Transform* own) const {
  Physics* physics = Physics::find(engine);
  if (!physics) return wanted;
  const Transform* root = ownRoot(own);
  // Two directions across the view ray for the four side rays.
  Vector3 side = Vector3::cross(Vector3::up(), dir);
  if (side.sqrMagnitude() < 1e-6f) side = Vector3::right();
  side = side.normalized();
  const Vector3 up = Vector3::cross(dir, side).normalized();
  const Vector3 offsets[] = {Vector3::zero(), side * cameraRadius, side * -cameraRadius, up * cameraRadius,
                             up * -cameraRadius};
  Vector3 dirs[5];
  float lengths[5];
  std::optional<RaycastHit> hits[5];
  int count = 0;
  for (const Vector3& o : offsets) {
    const Vector3 to = pivot + dir * wanted + o;
    const Vector3 ray = to - pivot;
    const float length = ray.magnitude();
    if (length < 1e-4f) continue;
    dirs[count] = ray / length;
    lengths[count++] = length + cameraRadius;
  }
  // Each ray's nearest solid hit that is not the target's own; the five share one walk.
  physics->raycastFan(pivot, std::span<const Vector3>(dirs, count), std::span<const float>(lengths, count),
                      collideAgainst, false, root, std::span<std::optional<RaycastHit>>(hits, count));
  float clear = wanted;
  for (int i = 0; i < count; ++i) {
    if (!hits[i]) continue;
    // The hit's distance measured along the view ray, less the room the camera needs.
    const float along = Vector3::dot(hits[i]->point - pivot, dir) - cameraRadius;
    clear = std::min(clear, along);
  }
  return std::clamp(clear, std::min(minimumDistance, wanted), wanted);
}

Vector3 CameraCollider::resolve(Engine& engine, Vector3 target, Vector3 wanted, const Transform* own, float dt) {
  if (!enabled) {
    reset();
    return wanted;
  }
  const Vector3 pivot = target + Vector3(0, pivotHeight, 0);
  const Vector3 ray = wanted - pivot;
  const float full = ray.magnitude();
  if (full < 1e-4f) return wanted;
  const Vector3 dir = ray / full;
  const float clear = clearDistance(engine, pivot, dir, full, own);
  if (distance_ < 0) {
    distance_ = clear;
  } else if (clear < distance_) {
    distance_ = ease(distance_, clear, pullInTime, dt);
  } else {
    distance_ = ease(distance_, clear, easeOutTime, dt);
  }
  distance_ = std::min(distance_, full);
  pulledIn_ = 1 - distance_ / full;
  return pivot + dir * distance_;
}

}  // namespace vantrel
