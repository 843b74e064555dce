/*
 * Copies poses between transforms and eases floats.
 */
#include "core/QorMethods.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace vantrel {

void QorMethods::Align(Transform* target, const Transform* AlighTo) {
  if (!target || !AlighTo) return;
  target->setPositionAndRotation(AlighTo->position(), AlighTo->rotation());
}

float QorMethods::Damp(float source, float target, float speed, float dt) {
  // With speed 5 and dt 0.1, t is about 0.39, so 0 moves towards 10 by about 3.9.
  const float t = 1.0f - std::exp(-speed * dt);
  return source + (target - source) * t;
}

}  // namespace vantrel
