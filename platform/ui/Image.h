#pragma once
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/WidgetRect.h"
#include "platform/ui/Sprite.h"

namespace vantrel {

// A sprite drawn on a canvas, tinted by color; fillAmount (0..1) shows that fraction of
// it, as progress bars and timers use.
class Image : public Behaviour {
  VANTREL_TYPE(Image, Behaviour)
 public:
  Ref<Sprite> sprite;
  Color color = Color::white();
  WidgetRect rect;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f);  // clamped to 0..1

 private:
  float fillAmount_ = 1;
};

}  // namespace vantrel
