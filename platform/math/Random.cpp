/*
 * Draws integers, points, directions and rotations from one generator. The sphere and circle draws
 * repeat until a point passes their test, so the number of values they consume varies.
 */
#include "platform/math/Random.h"

#include <cmath>

namespace vantrel {

int Random::range(int a, int b) {
  if (a >= b) return a;
  std::uniform_int_distribution<int> d(a, b - 1);
  return d(gen_);
}

Vector3 Random::insideUnitSphere() {
  // Rejection sampling keeps the distribution uniform.
  for (;;) {
    Vector3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    // The floor of 1e-6 is a length of 0.001, well above the 1e-5 where normalized() starts
    // returning zero.
    if (p.sqrMagnitude() > 1e-6f) return p.normalized();
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Quaternion Random::rotation() {
  // Shoemake's uniform random rotation.
  float u1 = value(), u2 = value() * 2.0f * mathf::kPi, u3 = value() * 2.0f * mathf::kPi;
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

}  // namespace vantrel
