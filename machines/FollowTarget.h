#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

// The pointer object of a checkpoint course: after the frame ticks it turns to face the
// checkpoint the stored "NextTarget" names (world up). Past the last checkpoint it keeps its
// last orientation. The follow settings are kept for scenes that set them; they do not
// change the result.
class FollowTarget : public Behaviour {
  VANTREL_TYPE(FollowTarget, Behaviour)
 public:
  std::vector<Ref<Transform>> Targets;
  Ref<Transform> target;
  Ref<GameObject> tempObj;
  int next = 0;
  float distance = 0;
  float height = 0;
  float heightDamping = 0;
  float rotationDamping = 0;

  void start() override;
  void lateUpdate() override;
};

}  // namespace vantrel
