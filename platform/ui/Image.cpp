/*
 * Reflects the image's fields and keeps its fill fraction within range.
 */
#include "platform/ui/Image.h"

#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Image)

void Image::reflect(TypeBuilder<Image>& t) {
  t.field("sprite", &Image::sprite);
  t.field("color", &Image::color);
  t.field("rect", &Image::rect);
  // Goes through the setter, so a reflected write of 1.5 is stored as 1.
  t.property<float>("fillAmount", [](const Image& i) { return i.fillAmount(); },
                    [](Image& i, float f) { i.setFillAmount(f); });
}

void Image::setFillAmount(float f) { fillAmount_ = mathf::clamp01(f); }

}  // namespace vantrel
