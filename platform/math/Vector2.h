/*
 * A small value type for 2D arithmetic, changed in place only by the compound operators,
 * normalize() and writes through its components. Stepping, length limiting and damping are passed
 * on to the vecmath templates, which call back into the operators, dot() and zero() defined here,
 * so a change to those also changes the templates' results.
 */
#pragma once
#include "platform/math/Mathf.h"
#include "platform/math/VectorMath.h"

namespace vantrel {

// A 2D vector or point (screen positions, stick input, texture coordinates).
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }

  // Index 0 is x; any other index is y.
  constexpr float& operator[](int i) { return i == 0 ? x : y; }
  constexpr float operator[](int i) const { return i == 0 ? x : y; }

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit-length copy; vectors too short to have a direction give zero.
  Vector2 normalized() const {
    float m = magnitude();
    // The floor also keeps a zero vector from dividing 0 by 0, so callers can test for zero()
    // rather than NaN.
    return m > 1e-5f ? Vector2(x / m, y / m) : zero();
  }
  void normalize() { *this = normalized(); }

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
  constexpr Vector2& operator*=(Vector2 o) { x *= o.x; y *= o.y; return *this; }

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  // Exact component comparison; use approx() for computed values.
  friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
  friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

  static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  // t is not limited, so 1.5 goes half the distance beyond b. At t = 1 rounding can leave a result
  // that is not bit-equal to b.
  static constexpr Vector2 lerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static constexpr Vector2 lerp(Vector2 a, Vector2 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }
  static constexpr Vector2 scale(Vector2 a, Vector2 b) { return a * b; }
  static constexpr Vector2 min(Vector2 a, Vector2 b) { return {mathf::min(a.x, b.x), mathf::min(a.y, b.y)}; }
  static constexpr Vector2 max(Vector2 a, Vector2 b) { return {mathf::max(a.x, b.x), mathf::max(a.y, b.y)}; }
  // The vector turned 90 degrees counter-clockwise.
  static constexpr Vector2 perpendicular(Vector2 v) { return {-v.y, v.x}; }
  // normal must have unit length, since its length enters twice. For dir (1, -1) and normal (0, 1)
  // the dot is -1, so 2 * normal is added and the result is (1, 1).
  static constexpr Vector2 reflect(Vector2 dir, Vector2 normal) { return dir - 2.0f * dot(dir, normal) * normal; }

  // From (0, 0) to (3, 4) with maxDistance 2 the distance is 5, giving (1.2, 1.6). A negative
  // maxDistance steps away from target, unless the two points are equal.
  static Vector2 moveTowards(Vector2 current, Vector2 target, float maxDistance) {
    return vecmath::moveTowards(current, target, maxDistance);
  }
  static Vector2 clampMagnitude(Vector2 v, float maxLength) { return vecmath::clampMagnitude(v, maxLength); }
  // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
  static float angle(Vector2 from, Vector2 to) {
    float cross = from.x * to.y - from.y * to.x;
    if (from.sqrMagnitude() == 0.0f || to.sqrMagnitude() == 0.0f) return 0.0f;
    // Cross and dot both carry the product of the two lengths, so atan2 needs no unit vectors.
    // From (1, 0) to (0, 2) they are 2 and 0, which is 90 degrees.
    return std::atan2(std::fabs(cross), dot(from, to)) * mathf::kRad2Deg;
  }
  // Signed angle in degrees, positive counter-clockwise, in [-180, 180].
  static float signedAngle(Vector2 from, Vector2 to) {
    float cross = from.x * to.y - from.y * to.x;
    return angle(from, to) * mathf::sign(cross);
  }
  // Pass the same velocity variable on each call for one motion. The infinite default for maxSpeed
  // turns the speed limit off.
  static Vector2 smoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = mathf::kInfinity);

  // eps is absolute. From 128 upwards neighbouring floats lie at least 1.5e-5 apart, so there the
  // default accepts only equal values.
  static bool approx(Vector2 a, Vector2 b, float eps = 1e-5f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
  }
};

// Each component within eps.
inline bool approx(Vector2 a, Vector2 b, float eps = 1e-5f) { return Vector2::approx(a, b, eps); }

inline Vector2 Vector2::smoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                                   float deltaTime, float maxSpeed) {
  return vecmath::smoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace vantrel
