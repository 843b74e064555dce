#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

// On the machine that runs over the bricks (the roller). Each brick tagged "Bricks Collider"
// that it enters is counted; a brick with a positive Z scale is flattened to (40, 20, 1) and
// its box collider switched off, so it counts once. Once `rocksCount` bricks are counted the
// loose rocks go and the finished road appears.
class CollisionWithBrick : public Behaviour {
  VANTREL_TYPE(CollisionWithBrick, Behaviour)
 public:
  int count = 0;
  int rocksCount = 0;
  std::vector<Ref<GameObject>> rocks;
  Ref<GameObject> road;
  bool isRoadActive = false;

  void start() override;
  void onTriggerEnter(Collider& other) override;
};

}  // namespace vantrel
