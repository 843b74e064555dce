#pragma once
#include "platform/scene/Task.h"
#include "platform/scene/Component.h"

namespace vantrel {

// On a virtual camera's object: each time it is enabled it waits for the game manager,
// then points the camera's follow and look-at targets at the player's animated model.
class CameraTargetSetPlayer : public Behaviour {
  VANTREL_TYPE(CameraTargetSetPlayer, Behaviour)
 public:
  bool SetFollow = true;
  bool SetLookAt = true;

  void onEnable() override;

 private:
  Task SetTargets();
};

}  // namespace vantrel
