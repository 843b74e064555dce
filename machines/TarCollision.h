#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

class HudCameraScript;

// The zone where the excavator dumps tar. Tar (tag "tar") arriving shows the dumped tar and
// the third parking marker, frees the excavator ("crane_4 new") to physics, removes its four
// control buttons and sounds, sets its arm to the transport pose and switches the HUD to the
// outside camera; sand (tag "MudDetection") reaching it marks the level's end position.
class TarCollision : public Behaviour {
  VANTREL_TYPE(TarCollision, Behaviour)
 public:
  Ref<GameObject> Tar;
  Ref<GameObject> TarOnTruck;  // kept for scenes that set it; not used
  Ref<GameObject> hudCameraObj;
  Ref<HudCameraScript> hudScript;

  void start() override;
  void onTriggerEnter(Collider& other) override;

 private:
  void dumpTar();
  Ref<GameObject> excavator;
};

}  // namespace vantrel
