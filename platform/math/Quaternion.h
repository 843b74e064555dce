#pragma once
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace vantrel {

// A rotation as a unit quaternion (x, y, z vector part, w scalar part). Rotating a
// vector is v' = q v q*. Angles at this interface are degrees; a positive angle about
// an axis turns the way that +90 about Y takes forward to right, +90 about X takes
// forward to down and +90 about Z takes right to up.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Rotation of `degrees` about `axis` (normalized here; a zero axis gives identity).
  static Quaternion angleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    float half = degrees * mathf::kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }
  // Euler angles in degrees, applied Z first, then X, then Y: euler(x,y,z) equals
  // angleAxis(y, up) * angleAxis(x, right) * angleAxis(z, forward).
  static Quaternion euler(float xDeg, float yDeg, float zDeg) {
    float hx = xDeg * mathf::kDeg2Rad * 0.5f, hy = yDeg * mathf::kDeg2Rad * 0.5f, hz = zDeg * mathf::kDeg2Rad * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    return {cz * sx * cy + cx * sy * sz, cz * cx * sy - sx * cy * sz, cx * cy * sz - cz * sx * sy,
            cx * cy * cz + sx * sy * sz};
  }
  static Quaternion euler(Vector3 deg) { return euler(deg.x, deg.y, deg.z); }
  // The Euler angles (degrees) of this rotation, each in [0, 360). Pitch (x) is solved
  // in [-90, 90] before wrapping; at straight up/down (gimbal lock) z is 0 and y holds
  // the whole turn.
  Vector3 eulerAngles() const;
  // Angle (degrees, 0..180 for unit quaternions) and unit axis of this rotation.
  void toAngleAxis(float& degrees, Vector3& axis) const;

  // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
  // A zero forward gives identity; an up parallel to forward falls back to the shortest
  // turn from world forward.
  static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
  // Shortest rotation taking direction `from` to direction `to` (identity if either is zero).
  static Quaternion fromToRotation(Vector3 from, Vector3 to);

  static constexpr float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  constexpr Quaternion conjugate() const { return {-x, -y, -z, w}; }
  // Inverse rotation; identity for a zero quaternion.
  constexpr Quaternion inverse() const {
    float n = x * x + y * y + z * z + w * w;
    if (n == 0.0f) return identity();
    return {-x / n, -y / n, -z / n, w / n};
  }
  static constexpr Quaternion inverse(Quaternion q) { return q.inverse(); }
  // Unit-length copy; a near-zero quaternion gives identity.
  Quaternion normalized() const {
    float m = std::sqrt(dot(*this, *this));
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
  }
  static Quaternion normalized(Quaternion q) { return q.normalized(); }
  void normalize() { *this = normalized(); }

  // Angle in degrees (0..180) of the rotation that takes a to b.
  static float angle(Quaternion a, Quaternion b) {
    Quaternion d = a.conjugate() * b;
    float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(v, std::fabs(d.w)) * mathf::kRad2Deg;
  }
  // Spherical interpolation along the shorter arc; slerp clamps t to 0..1.
  static Quaternion slerp(Quaternion a, Quaternion b, float t) { return slerpUnclamped(a, b, mathf::clamp01(t)); }
  static Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t);
  // Component-wise interpolation along the shorter arc, normalized; t clamped to 0..1.
  static Quaternion lerp(Quaternion a, Quaternion b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }
  static Quaternion lerpUnclamped(Quaternion a, Quaternion b, float t) {
    float s = dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float u = 1.0f - t;
    return Quaternion(a.x * u + b.x * s * t, a.y * u + b.y * s * t, a.z * u + b.z * s * t, a.w * u + b.w * s * t)
        .normalized();
  }
  // Turns from towards to by at most maxDegrees (stops at to).
  static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);

  // a * b applies b first, then a.
  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // Rotates v (q assumed unit length).
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u(q.x, q.y, q.z);
    Vector3 t = 2.0f * Vector3::cross(u, v);
    return v + q.w * t + Vector3::cross(u, t);
  }
  constexpr Quaternion& operator*=(Quaternion o) { return *this = *this * o; }
  // Exact component comparison. q and -q are the same rotation: compare with approx().
  friend constexpr bool operator==(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
  friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

  // Same rotation within eps per component, accepting either sign of the quaternion.
  static bool approx(Quaternion a, Quaternion b, float eps = 1e-5f) {
    bool same = std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps &&
                std::fabs(a.w - b.w) <= eps;
    bool flipped = std::fabs(a.x + b.x) <= eps && std::fabs(a.y + b.y) <= eps && std::fabs(a.z + b.z) <= eps &&
                   std::fabs(a.w + b.w) <= eps;
    return same || flipped;
  }
};

inline bool approx(Quaternion a, Quaternion b, float eps = 1e-5f) { return Quaternion::approx(a, b, eps); }

}  // namespace vantrel
