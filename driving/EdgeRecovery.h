#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Collider;

// On the driven vehicle: a vehicle that has gone over the edge of the world anyway (fallen
// below `fallHeight`) loses a life, as a crash does (`HudCameraScript.consumeLife`), and is
// put back on the road at the last checkpoint it passed (a trigger under `checkpoints`), or
// at its start, standing still and facing along the road.
class EdgeRecovery : public Behaviour {
  VANTREL_TYPE(EdgeRecovery, Behaviour)
 public:
  Ref<GameObject> checkpoints;  // parent of the checkpoint triggers
  float fallHeight = -6;        // world height below which the vehicle has left the world
  float standHeight = 0.75f;    // height of the vehicle's root when put back

  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;

  int recoveries() const { return recoveries_; }

 private:
  Vector3 safePosition_;
  Quaternion safeRotation_;
  int recoveries_ = 0;
};

}  // namespace vantrel
