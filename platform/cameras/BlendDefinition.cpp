/*
 * Maps blend progress to a camera weight through the chosen curve, and registers the style names
 * for reflection.
 */
#include "platform/cameras/BlendDefinition.h"

#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void BlendDefinition::reflect(TypeBuilder<BlendDefinition>& t) {
  // These numbers have to match the values of Style in the header.
  t.enumType<Style>("BlendStyle", {{"Cut", 0}, {"EaseInOut", 1}, {"EaseIn", 2}, {"EaseOut", 3}, {"HardIn", 4},
                                   {"HardOut", 5}, {"Linear", 6}, {"Custom", 7}});
  t.field("style", &BlendDefinition::style);
  t.field("time", &BlendDefinition::time);
}

float BlendDefinition::weight(float t) const {
  t = mathf::clamp01(t);
  const float u = 1 - t;
  switch (style) {
    case Style::Cut: return 1;
    case Style::Linear: return t;
    case Style::EaseIn: return t * t;
    // The ease-out curves mirror the ease-in ones: at t 0.5 EaseIn gives 0.25 and EaseOut 0.75.
    case Style::EaseOut: return 1 - u * u;
    case Style::HardIn: return t * t * t;
    case Style::HardOut: return 1 - u * u * u;
    case Style::EaseInOut:
    case Style::Custom:  // no curve asset of its own: eases in and out
    default: return t * t * (3 - 2 * t);
  }
}

}  // namespace vantrel
