#pragma once
#include <string>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace vantrel {

class HudCameraScript;

// The HUD's lives: a label ("Lives 2") that follows the level's `lifes`, and a red flash
// over the screen with the label pulsing when a life goes, so a crash shows at once.
class LivesDisplay : public Behaviour {
  VANTREL_TYPE(LivesDisplay, Behaviour)
 public:
  Ref<GameObject> label;  // carries the TextLabel
  Ref<GameObject> flash;  // a sprite over the screen, shown while the cue runs
  std::string prefix = "Lives ";
  float cueTime = 0.8f;  // seconds of game time the cue lasts

  void start() override;
  void update() override;

  static std::string textFor(const std::string& prefix, int lives);

 private:
  HudCameraScript* hud();
  Ref<HudCameraScript> hud_;
  Vector3 baseScale_{1, 1, 1};  // the label's scale in the scene
  int shown_ = -1;
  float cueLeft_ = 0;
};

}  // namespace vantrel
