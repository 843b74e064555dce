#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

// On the part that digs (the bucket). When mud tagged "MudLarge" enters its trigger, the
// dust and the mud image appear and "MudActive" is stored; the dust goes again 4 seconds
// (scaled) later. Every dig starts its own task named "Delay", and the first to finish ends
// all of them, so a second dig soon after the first shows its dust only until then.
class MudCollider : public Behaviour {
  VANTREL_TYPE(MudCollider, Behaviour)
 public:
  static constexpr float kDustSeconds = 4;
  Ref<GameObject> DustParticles;
  Ref<GameObject> MudImage;

  void onTriggerEnter(Collider& other) override;

 private:
  Task Delay();
};

}  // namespace vantrel
