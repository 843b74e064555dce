#pragma once
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace vantrel {

// The plane dot(normal, p) + distance == 0, with a unit normal pointing to the
// positive side.
struct Plane {
  Vector3 normal;
  float distance = 0.0f;

  constexpr Plane() = default;
  // Through `point`, facing `normal` (normalized here).
  Plane(Vector3 normal_, Vector3 point) : normal(normal_.normalized()), distance(-Vector3::dot(normal, point)) {}
  Plane(Vector3 normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}
  // Through three points; the normal is cross(b - a, c - a), normalized.
  Plane(Vector3 a, Vector3 b, Vector3 c)
      : normal(Vector3::cross(b - a, c - a).normalized()), distance(-Vector3::dot(normal, a)) {}

  // Signed distance: positive on the side the normal points to.
  constexpr float getDistanceToPoint(Vector3 p) const { return Vector3::dot(normal, p) + distance; }
  constexpr bool getSide(Vector3 p) const { return getDistanceToPoint(p) > 0.0f; }
  constexpr bool sameSide(Vector3 a, Vector3 b) const { return getSide(a) == getSide(b); }
  constexpr Vector3 closestPointOnPlane(Vector3 p) const { return p - normal * getDistanceToPoint(p); }
  constexpr Plane flipped() const {
    Plane p;
    p.normal = -normal;
    p.distance = -distance;
    return p;
  }

  // Distance along the ray to the plane. False when the ray is parallel (enter = 0) or
  // the plane is behind the origin (enter is then negative).
  bool raycast(const Ray& ray, float& enter) const {
    float along = Vector3::dot(ray.direction, normal);
    float toPlane = -Vector3::dot(ray.origin, normal) - distance;
    if (std::fabs(along) < 1e-6f) {
      enter = 0.0f;
      return false;
    }
    enter = toPlane / along;
    return enter > 0.0f;
  }
};

}  // namespace vantrel
