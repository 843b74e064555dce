#pragma once
#include <cmath>

#include "platform/math/Mathf.h"

namespace vantrel::vecmath {

// The vector operations Vector2 and Vector3 share, written once for any vector type V with
// + - * /, sqrMagnitude(), V::dot and V::zero().

// Steps towards target by at most maxDistance; never overshoots.
template <class V>
V moveTowards(V current, V target, float maxDistance) {
  V d = target - current;
  float sq = d.sqrMagnitude();
  if (sq == 0.0f || (maxDistance >= 0.0f && sq <= maxDistance * maxDistance)) return target;
  return current + d / std::sqrt(sq) * maxDistance;
}

// v shortened to maxLength when it is longer.
template <class V>
V clampMagnitude(V v, float maxLength) {
  float sq = v.sqrMagnitude();
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

// A critically damped spring towards target: velocity is the caller's state between calls;
// the speed is limited to maxSpeed.
template <class V>
V smoothDamp(V current, V target, V& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  smoothTime = mathf::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  V originalTo = target;
  V change = clampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;
  V temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  V output = target + (change + temp) * e;
  // Never overshoot: land on the target and stop.
  if (V::dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    velocity = V::zero();
  }
  return output;
}

}  // namespace vantrel::vecmath
