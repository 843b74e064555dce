#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace vantrel {

// The driving level's outside camera: after every frame tick it swings behind its target
// at `distance` and `height`, damping its heading and height, and looks at the target.
class SmoothFollowScript : public Behaviour {
  VANTREL_TYPE(SmoothFollowScript, Behaviour)
 public:
  Ref<Transform> target;
  float distance = 6;
  float height = 1.5f;
  float heightDamping = 2;
  float rotationDamping = 3;
  std::vector<Ref<GameObject>> followTargets;

  void lateUpdate() override;
  void checkVehicles();
};

}  // namespace vantrel
