#pragma once
#include <cstdint>
#include <random>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace vantrel {

// Seedable random numbers (Mersenne Twister). Each engine owns one; the same seed
// gives the same sequence on every run and platform.
class Random {
 public:
  explicit Random(uint32_t seed = 0) : gen_(seed) {}
  void seed(uint32_t s) { gen_.seed(s); }

  // Uniform float in [0, 1], both ends included.
  float value() { return static_cast<float>(static_cast<double>(gen_()) / 4294967295.0); }
  // Uniform float between a and b, both included (a > b is fine).
  float range(float a, float b) { return a + (b - a) * value(); }
  // Uniform int in [a, b); a when a >= b.
  int range(int a, int b);
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  Vector2 insideUnitCircle();
  // A uniformly distributed rotation.
  Quaternion rotation();

 private:
  std::mt19937 gen_;
};

}  // namespace vantrel
