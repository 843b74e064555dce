#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class Camera;
class HudCameraScript;

// The pause menu inside a driving level: main menu, restart and resume, as sprites hit
// by a ray from the HUD camera when the pointer goes down.
class PauseMenuScript : public Behaviour {
  VANTREL_TYPE(PauseMenuScript, Behaviour)
 public:
  Ref<Camera> HudCamera;
  Ref<HudCameraScript> hudScript;
  Ref<GameObject> mainMenuButton, restartButton, resumeButton;

  void start() override;
  void update() override;
};

}  // namespace vantrel
