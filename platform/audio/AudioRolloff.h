#pragma once
#include "platform/math/Vector3.h"

namespace vantrel {

// How a positioned sound fades with its distance to the listener.
enum class AudioRolloffMode {
  Logarithmic = 0,  // full up to minDistance, then minDistance / distance
  Linear = 1,       // full up to minDistance, then falling in a straight line to 0 at maxDistance
};

// Gain 0..1 of a fully positioned sound `distance` metres from the listener. The logarithmic
// curve keeps the level it has at maxDistance beyond it. A minDistance of 0 or less counts
// as a tiny one; a maxDistance below minDistance counts as equal to it.
float rolloffGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance);

// What the listener hears of a source: gain 0..1 and pan -1 (left) .. 1 (right).
struct SpatialMix {
  float gain = 1;
  float pan = 0;
};

// Mixes the 2D part (gain 1, centred) and the positioned part of a source by its spatial
// blend (0 = 2D, 1 = fully positioned). `listenerRight` is the listener's right axis.
SpatialMix spatialMix(float spatialBlend, AudioRolloffMode mode, float minDistance, float maxDistance,
                      Vector3 source, Vector3 listener, Vector3 listenerRight);

}  // namespace vantrel
