#pragma once
#include <utility>

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace vantrel {

// Axis-aligned box given by its centre and half-size (extents). Faces count as inside.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  static constexpr Bounds fromMinMax(Vector3 mn, Vector3 mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
  static constexpr Bounds fromCenterSize(Vector3 c, Vector3 size) { return {c, size * 0.5f}; }

  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr void setMinMax(Vector3 mn, Vector3 mx) { *this = fromMinMax(mn, mx); }

  constexpr bool contains(Vector3 p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
  }
  // Grows to include p / another box.
  constexpr void encapsulate(Vector3 p) { setMinMax(Vector3::min(min(), p), Vector3::max(max(), p)); }
  constexpr void encapsulate(const Bounds& b) {
    setMinMax(Vector3::min(min(), b.min()), Vector3::max(max(), b.max()));
  }
  // Grows the size by amount on every axis (half of it on each side).
  constexpr void expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  // True when the boxes overlap or touch.
  constexpr bool intersects(const Bounds& b) const {
    Vector3 amn = min(), amx = max(), bmn = b.min(), bmx = b.max();
    return amn.x <= bmx.x && amx.x >= bmn.x && amn.y <= bmx.y && amx.y >= bmn.y && amn.z <= bmx.z &&
           amx.z >= bmn.z;
  }
  // The point of the box nearest p (p itself when inside).
  constexpr Vector3 closestPoint(Vector3 p) const { return Vector3::max(min(), Vector3::min(max(), p)); }
  constexpr float sqrDistance(Vector3 p) const { return (closestPoint(p) - p).sqrMagnitude(); }

  // Distance along the ray to where it enters the box (0 when the origin is inside);
  // false when the ray misses.
  bool intersectRay(const Ray& ray, float& distance) const {
    float tmin = 0.0f, tmax = mathf::kInfinity;
    Vector3 mn = min(), mx = max();
    for (int i = 0; i < 3; ++i) {
      float o = ray.origin[i], d = ray.direction[i];
      if (d == 0.0f) {
        if (o < mn[i] || o > mx[i]) return false;
        continue;
      }
      float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
      if (t1 > t2) std::swap(t1, t2);
      tmin = mathf::max(tmin, t1);
      tmax = mathf::min(tmax, t2);
      if (tmin > tmax) return false;
    }
    distance = tmin;
    return true;
  }

  friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
  friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

}  // namespace vantrel
