/*
 * Interpolates two vectors by turning the direction along an arc and blending the length
 * separately. Near-zero or near-parallel inputs use a straight blend, as they give no reliable
 * rotation axis.
 */
#include "platform/math/Vector3.h"

#include <cmath>

#include "platform/math/Quaternion.h"

namespace vantrel {

Vector3 Vector3::slerpUnclamped(Vector3 a, Vector3 b, float t) {
  float la = a.magnitude(), lb = b.magnitude();
  if (la < 1e-6f || lb < 1e-6f) return lerpUnclamped(a, b, t);
  Vector3 na = a / la, nb = b / lb;
  float len = la + (lb - la) * t;
  float d = mathf::clamp(dot(na, nb), -1.0f, 1.0f);
  if (d > 0.9995f) return lerpUnclamped(na, nb, t).normalized() * len;
  Vector3 axis = cross(na, nb);
  if (axis.sqrMagnitude() < 1e-12f) {
    // Opposite directions: any perpendicular axis gives a valid arc.
    axis = cross(na, Vector3::up());
    // When na points along up, that cross product vanishes too, so right is used.
    if (axis.sqrMagnitude() < 1e-6f) axis = cross(na, Vector3::right());
  }
  float theta = std::acos(d) * mathf::kRad2Deg;
  return (Quaternion::angleAxis(theta * t, axis) * na) * len;
}

}  // namespace vantrel
