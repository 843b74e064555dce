#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class Transform;

// A hand poser: after the animation of the frame it copies the local rotations of the
// bones below `poseRoot` onto the same-named bones below its own object (the fingers of a
// hand), blended by `weight`. With no pose source it does nothing.
class FingerPoser : public Behaviour {
  VANTREL_TYPE(FingerPoser, Behaviour)
 public:
  Ref<Transform> poseRoot;
  float weight = 1;

  void lateUpdate() override;
};

}  // namespace vantrel
