#pragma once
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/Sprite.h"

namespace vantrel {

// A sprite drawn in the 3D scene on its object's XY plane, one metre per unit of scale,
// tinted by color. The driving HUD's pedals and buttons are sprites like this with a
// BoxCollider beside them, hit by rays from the HUD camera. Headless runs keep the settings.
class SpriteRenderer : public Behaviour {
  VANTREL_TYPE(SpriteRenderer, Behaviour)
 public:
  Ref<Sprite> sprite;
  Color color = Color::white();
};

}  // namespace vantrel
