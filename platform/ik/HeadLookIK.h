#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class Transform;

// The look-at solver: after the animation of the frame it turns the spine a little and the
// head fully towards `target`, blended by `IKPositionWeight` (0 = the animated pose) and
// limited to `clampAngle` degrees per bone. Bones are found by name below its object.
class HeadLookIK : public Behaviour {
  VANTREL_TYPE(HeadLookIK, Behaviour)
 public:
  Ref<Transform> target;
  float IKPositionWeight = 0;
  float bodyWeight = 0.3f;
  float clampAngle = 70;

  void lateUpdate() override;
  void solve();
};

}  // namespace vantrel
