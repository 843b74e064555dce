#pragma once
#include <cstdint>

#include "platform/scene/Component.h"

namespace vantrel {

// The foot-placement solver: after the animation of the frame it casts a ray down at each
// foot and bends the leg (two-bone IK) so the foot stands `footHeight` above the ground it
// finds, within `maxStep` up or down, blended by `weight`. The character motor moves the
// weight towards 1 while grounded and 0.5 in the air. Bones are found by name below its
// object, again only when the tree below it changes; without legs or ground it does nothing.
class FootGrounderIK : public Behaviour {
  VANTREL_TYPE(FootGrounderIK, Behaviour)
 public:
  float weight = 1;
  int layers = ~0;
  float maxStep = 0.5f;
  float footHeight = 0.08f;

  void lateUpdate() override;
  void solve();

 private:
  // The legs' upper, lower and foot bones as last found, and the structure version of this
  // object's transform they were found at.
  Transform* bones_[2][3] = {};
  uint32_t bonesVersion_ = 0;
  bool bonesFound_ = false;
};

}  // namespace vantrel
