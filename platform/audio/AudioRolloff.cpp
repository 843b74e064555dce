/*
 * Turns distance and direction into a gain and a pan by plain arithmetic, without stored state.
 */
#include "platform/audio/AudioRolloff.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

float rolloffGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
  // The floor keeps the divisor in the last line above zero.
  float lo = std::max(minDistance, 1e-3f);
  float hi = std::max(maxDistance, lo);
  float d = std::max(distance, 0.0f);
  if (d <= lo) return 1;
  if (mode == AudioRolloffMode::Linear) return hi > lo ? std::clamp((hi - d) / (hi - lo), 0.0f, 1.0f) : 0.0f;
  // With a range of 1 to 500, distance 4 gives 0.25, and everything past 500 stays at 0.002.
  return lo / std::min(d, hi);
}

SpatialMix spatialMix(float spatialBlend, AudioRolloffMode mode, float minDistance, float maxDistance,
                      Vector3 source, Vector3 listener, Vector3 listenerRight) {
  float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  if (blend <= 0) return {};
  Vector3 offset = source - listener;
  float distance = offset.magnitude();
  float positioned = rolloffGain(mode, distance, minDistance, maxDistance);
  // Straight ahead, behind or on top of the listener is centred.
  float side = distance > 1e-4f ? Vector3::dot(offset / distance, listenerRight.normalized()) : 0.0f;
  SpatialMix mix;
  // Half blend with a positioned gain of 0.25 gives 0.5 + 0.125 = 0.625.
  mix.gain = (1 - blend) + blend * positioned;
  mix.pan = std::clamp(blend * side, -1.0f, 1.0f);
  return mix;
}

}  // namespace vantrel
