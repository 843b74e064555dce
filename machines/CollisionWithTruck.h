#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

class HudCameraScript;

// The truck's loading volume in a driving level. When a load tagged "Bricks Collider"
// arrives, the HUD shows its objective bar, the loading volume goes, the delivery end point,
// the load on the truck and the route appear, and "VehicleSwitch" is stored. On level 1 the
// objective panel also slides in (x = 0, 5 s after loading) and out again (x = -8, at 10 s).
class CollisionWithTruck : public Behaviour {
  VANTREL_TYPE(CollisionWithTruck, Behaviour)
 public:
  Ref<GameObject> hudCameraObj;
  Ref<HudCameraScript> hudScript;
  Ref<GameObject> collider;
  Ref<GameObject> endPoint;
  Ref<GameObject> Luggage;
  Ref<GameObject> path;
  Ref<GameObject> objectiveDialog3;

  void start() override;
  void onTriggerEnter(Collider& other) override;
};

}  // namespace vantrel
