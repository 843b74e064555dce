#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class Camera;
class DriveScript;
class Sprite;

// Swaps a HUD button sprite while the pointer presses it (ray from `hudCamera`).
class HudBtnScript : public Behaviour {
  VANTREL_TYPE(HudBtnScript, Behaviour)
 public:
  Ref<Camera> hudCamera;
  Ref<Sprite> normalBtnSprite;
  Ref<Sprite> pressBtnSprite;

  void update() override;
};

// HudBtnScript through the scene's main camera.
class BtnScript : public Behaviour {
  VANTREL_TYPE(BtnScript, Behaviour)
 public:
  Ref<Sprite> normalBtnSprite;
  Ref<Sprite> pressBtnSprite;

  void update() override;
};

// Swaps the sprite of `self`'s renderer to `pressed` when the pointer goes down on it
// through `camera`, and back to `normal` when the pointer is released anywhere.
void pressSpriteSwap(GameObject& self, Camera* camera, Sprite* normal, Sprite* pressed);

}  // namespace vantrel
