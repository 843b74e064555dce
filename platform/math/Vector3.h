#pragma once
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/VectorMath.h"

namespace vantrel {

// A 3D vector or point. Left-handed: X right, Y up, Z forward.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 positiveInfinity() { return {mathf::kInfinity, mathf::kInfinity, mathf::kInfinity}; }
  static constexpr Vector3 negativeInfinity() { return -positiveInfinity(); }

  // Index 0 is x, 1 is y; any other index is z.
  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit-length copy; vectors too short to have a direction give zero.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
  }
  void normalize() { *this = normalized(); }

  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr Vector3& operator*=(Vector3 o) { x *= o.x; y *= o.y; z *= o.z; return *this; }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator*(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  friend constexpr Vector3 operator/(Vector3 a, Vector3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  // Exact component comparison; use approx() for computed values.
  friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  friend constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

  static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // cross(right, up) == forward.
  static constexpr Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }
  static constexpr Vector3 scale(Vector3 a, Vector3 b) { return a * b; }
  static constexpr Vector3 min(Vector3 a, Vector3 b) {
    return {mathf::min(a.x, b.x), mathf::min(a.y, b.y), mathf::min(a.z, b.z)};
  }
  static constexpr Vector3 max(Vector3 a, Vector3 b) {
    return {mathf::max(a.x, b.x), mathf::max(a.y, b.y), mathf::max(a.z, b.z)};
  }
  static constexpr Vector3 reflect(Vector3 dir, Vector3 normal) { return dir - 2.0f * dot(dir, normal) * normal; }

  // Steps towards target by at most maxDistance; never overshoots.
  static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDistance) {
    return vecmath::moveTowards(current, target, maxDistance);
  }
  static Vector3 clampMagnitude(Vector3 v, float maxLength) { return vecmath::clampMagnitude(v, maxLength); }
  // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
  static float angle(Vector3 from, Vector3 to) {
    if (from.sqrMagnitude() == 0.0f || to.sqrMagnitude() == 0.0f) return 0.0f;
    return std::atan2(cross(from, to).magnitude(), dot(from, to)) * mathf::kRad2Deg;
  }
  // Angle in degrees, positive when turning from -> to is clockwise looking along axis
  // (the same sense as a positive rotation about axis).
  static float signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return angle(from, to) * mathf::sign(dot(axis, cross(from, to)));
  }
  // The part of v along onNormal (zero when onNormal is zero).
  static Vector3 project(Vector3 v, Vector3 onNormal) {
    float sq = dot(onNormal, onNormal);
    if (sq < 1e-12f) return zero();
    return onNormal * (dot(v, onNormal) / sq);
  }
  static Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal) { return v - project(v, planeNormal); }

  // Rotates a towards b on the sphere while lerping the length; t clamped to 0..1.
  static Vector3 slerp(Vector3 a, Vector3 b, float t) { return slerpUnclamped(a, b, mathf::clamp01(t)); }
  static Vector3 slerpUnclamped(Vector3 a, Vector3 b, float t);
  static Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = mathf::kInfinity);

  static bool approx(Vector3 a, Vector3 b, float eps = 1e-5f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
  }
};

// Each component within eps.
inline bool approx(Vector3 a, Vector3 b, float eps = 1e-5f) { return Vector3::approx(a, b, eps); }

// (x, y) -> (x, y, 0) and back, dropping z.
inline constexpr Vector3 toVector3(Vector2 v) { return {v.x, v.y, 0.0f}; }
inline constexpr Vector2 toVector2(Vector3 v) { return {v.x, v.y}; }
// Ground-plane helpers: (x, z) of a 3D point and back at height y.
inline constexpr Vector2 toVector2XZ(Vector3 v) { return {v.x, v.z}; }
inline constexpr Vector3 fromVector2XZ(Vector2 v, float y = 0.0f) { return {v.x, y, v.y}; }

inline Vector3 Vector3::smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                                   float deltaTime, float maxSpeed) {
  return vecmath::smoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace vantrel
