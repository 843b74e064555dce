/*
 * Component-wise arithmetic on four floats, with conversions to and from the smaller vectors. w is
 * an ordinary fourth component throughout: it counts in lengths, dot products and comparisons, and
 * nothing here divides by it. Unlike the smaller vectors' versions, stepping towards a target is
 * written out here instead of going through vecmath.
 */
#pragma once
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace vantrel {

// A 4D vector: homogeneous points, shader parameters, packed values.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // Index 0..2 are x, y, z; any other index is w.
  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  // w is included, so a point (3, 4, 0) held with w = 1 gives 26, not 25.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector4 normalized() const {
    float m = magnitude();
    // All four components are divided, so a vector with w other than 0 does not end up with a unit
    // xyz part. Lengths of 1e-5 or less give zero.
    return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : zero();
  }
  void normalize() { *this = normalized(); }

  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vector4& operator+=(Vector4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  constexpr Vector4& operator-=(Vector4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
  constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
  constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator*(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  friend constexpr Vector4 operator/(Vector4 a, Vector4 b) { return {a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w}; }
  friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
  friend constexpr Vector4 operator*(float s, Vector4 a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
  friend constexpr Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
  // Exact comparison: values that went through arithmetic can differ in the last bit, and NaN
  // equals nothing, itself included.
  friend constexpr bool operator==(Vector4 a, Vector4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
  friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

  static constexpr float dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
  static constexpr Vector4 lerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
  // Clamping t keeps the result between a and b; use lerpUnclamped() to extrapolate.
  static constexpr Vector4 lerp(Vector4 a, Vector4 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }
  static constexpr Vector4 scale(Vector4 a, Vector4 b) { return a * b; }
  static constexpr Vector4 min(Vector4 a, Vector4 b) {
    return {mathf::min(a.x, b.x), mathf::min(a.y, b.y), mathf::min(a.z, b.z), mathf::min(a.w, b.w)};
  }
  static constexpr Vector4 max(Vector4 a, Vector4 b) {
    return {mathf::max(a.x, b.x), mathf::max(a.y, b.y), mathf::max(a.z, b.z), mathf::max(a.w, b.w)};
  }
  static Vector4 moveTowards(Vector4 current, Vector4 target, float maxDistance) {
    Vector4 d = target - current;
    float sq = d.sqrMagnitude();
    // Returning target itself makes arrival exact, and handling sq == 0 here avoids a division by
    // zero below. From zero() to one() the distance is 2, so a maxDistance of 1 moves each
    // component by 0.5.
    if (sq == 0.0f || (maxDistance >= 0.0f && sq <= maxDistance * maxDistance)) return target;
    return current + d / std::sqrt(sq) * maxDistance;
  }
  static bool approx(Vector4 a, Vector4 b, float eps = 1e-5f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps &&
           std::fabs(a.w - b.w) <= eps;
  }
};

inline bool approx(Vector4 a, Vector4 b, float eps = 1e-5f) { return Vector4::approx(a, b, eps); }

// The default w of 0 suits directions, which a homogeneous matrix does not translate; pass 1 for
// points.
inline constexpr Vector4 toVector4(Vector3 v, float w = 0.0f) { return {v.x, v.y, v.z, w}; }
inline constexpr Vector4 toVector4(Vector2 v) { return {v.x, v.y, 0.0f, 0.0f}; }
// Drops w without dividing: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
inline constexpr Vector3 toVector3(Vector4 v) { return {v.x, v.y, v.z}; }
inline constexpr Vector2 toVector2(Vector4 v) { return {v.x, v.y}; }

}  // namespace vantrel
