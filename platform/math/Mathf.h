#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace vantrel::mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// The smallest positive float. approximately() uses eight of it as its absolute floor,
// so values that are exactly zero and values that are only "close to zero" stay apart.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kNegativeInfinity = -std::numeric_limits<float>::infinity();

inline float abs(float f) { return std::fabs(f); }
inline int abs(int i) { return i < 0 ? -i : i; }
inline constexpr float min(float a, float b) { return a < b ? a : b; }
inline constexpr float max(float a, float b) { return a > b ? a : b; }
inline constexpr int min(int a, int b) { return a < b ? a : b; }
inline constexpr int max(int a, int b) { return a > b ? a : b; }
inline float sqrt(float f) { return std::sqrt(f); }
inline float sin(float rad) { return std::sin(rad); }
inline float cos(float rad) { return std::cos(rad); }
inline float tan(float rad) { return std::tan(rad); }
inline float asin(float f) { return std::asin(f); }
inline float acos(float f) { return std::acos(f); }
inline float atan(float f) { return std::atan(f); }
inline float atan2(float y, float x) { return std::atan2(y, x); }
inline float pow(float f, float p) { return std::pow(f, p); }
inline float exp(float f) { return std::exp(f); }
inline float log(float f) { return std::log(f); }
inline float log10(float f) { return std::log10(f); }
inline float floor(float f) { return std::floor(f); }
inline float ceil(float f) { return std::ceil(f); }

// 1 for zero and positive values, -1 for negative ones.
inline constexpr float sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

inline constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

// Float to int that saturates instead of overflowing (NaN gives 0).
inline int toIntSaturated(float f) {
  if (!(f == f)) return 0;
  if (f >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}

// Nearest integer; halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
inline float round(float f) {
  float lo = std::floor(f);
  float diff = f - lo;
  if (diff < 0.5f) return lo;
  if (diff > 0.5f) return lo + 1.0f;
  return std::fmod(lo, 2.0f) == 0.0f ? lo : lo + 1.0f;
}
inline int floorToInt(float f) { return toIntSaturated(std::floor(f)); }
inline int ceilToInt(float f) { return toIntSaturated(std::ceil(f)); }
inline int roundToInt(float f) { return toIntSaturated(round(f)); }

inline constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
// Where v lies between a and b, clamped to 0..1; 0 when a == b.
inline constexpr float inverseLerp(float a, float b, float v) {
  return a != b ? clamp01((v - a) / (b - a)) : 0.0f;
}

// t wrapped into 0..length (a sawtooth), for any sign of t.
inline float repeat(float t, float length) {
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// t bounced back and forth between 0 and length.
inline float pingPong(float t, float length) {
  t = repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

// Shortest signed difference from current to target in degrees, in (-180, 180].
inline float deltaAngle(float current, float target) {
  float delta = repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
// Interpolates angles in degrees along the shorter arc; t is clamped to 0..1.
inline float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

// Steps current towards target by at most maxDelta (a negative maxDelta moves away).
inline float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}
// As moveTowards, for angles in degrees, taking the shorter way round.
inline float moveTowardsAngle(float current, float target, float maxDelta) {
  float delta = deltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return moveTowards(current, current + delta, maxDelta);
}

// Relative comparison for floats that went through arithmetic.
inline bool approximately(float a, float b) {
  return std::fabs(b - a) < max(1e-6f * max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

// Critically damped spring towards target. velocity is carried between calls by the
// caller; smoothTime is roughly the time to reach the target; maxSpeed caps the speed.
inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = kInfinity) {
  smoothTime = max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // Never overshoot: land on the target and stop.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = 0.0f;
  }
  return output;
}
inline float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                             float maxSpeed = kInfinity) {
  target = current + deltaAngle(current, target);
  return smoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace vantrel::mathf
