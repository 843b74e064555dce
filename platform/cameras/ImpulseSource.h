#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace vantrel {

// Emits camera shakes: GenerateImpulse pushes the output of every enabled CameraBrain
// along the velocity (scaled by amplitudeGain), dying away over impulseDuration seconds.
class ImpulseSource : public Behaviour {
  VANTREL_TYPE(ImpulseSource, Behaviour)
 public:
  Vector3 defaultVelocity{0, -1, 0};
  float amplitudeGain = 1;
  float impulseDuration = 0.2f;

  void GenerateImpulse() { GenerateImpulse(defaultVelocity); }
  void GenerateImpulse(Vector3 velocity);
  // Shakes made so far, and the last one's velocity.
  int impulseCount() const { return count_; }
  Vector3 lastVelocity() const { return last_; }

 private:
  int count_ = 0;
  Vector3 last_;
};

}  // namespace vantrel
