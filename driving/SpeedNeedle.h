#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// The speedometer's needle: turns about its own z axis with the driven vehicle's speed,
// from `zeroAngle` at a standstill to `fullAngle` at `fullScale` km/h (clamped), and shows
// the speed on `label` as whole km/h.
class SpeedNeedle : public Behaviour {
  VANTREL_TYPE(SpeedNeedle, Behaviour)
 public:
  Ref<GameObject> vehicle;  // carries the RigidBody
  Ref<GameObject> label;    // optional: carries a TextLabel
  float fullScale = 30;     // km/h at the end of the dial
  float zeroAngle = 135;    // degrees about z at 0 km/h (the lower left)
  float fullAngle = -135;   // degrees about z at the full scale (the lower right)
  float kmh = 0;            // the speed shown

  void update() override;
  static float angleFor(float kmh, float fullScale, float zeroAngle, float fullAngle);
};

}  // namespace vantrel
