#pragma once
#include "platform/math/Vector3.h"

namespace vantrel {

// A half-line from origin along a unit direction (normalized on construction, so
// getPoint(d) is d units from the origin).
struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();

  constexpr Ray() = default;
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

  constexpr Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace vantrel
