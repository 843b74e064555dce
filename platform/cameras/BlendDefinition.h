#pragma once
#include "platform/reflect/TypeMacros.h"

namespace vantrel {

// How the brain goes from one live camera to the next: the curve and its length.
struct BlendDefinition {
  VANTREL_RECORD(BlendDefinition)
  enum class Style { Cut = 0, EaseInOut = 1, EaseIn = 2, EaseOut = 3, HardIn = 4, HardOut = 5, Linear = 6, Custom = 7 };
  Style style = Style::EaseInOut;
  float time = 2;  // seconds

  // The share of the way from the old camera to the new at t (0..1) of the blend.
  float weight(float t) const;
  bool isCut() const { return style == Style::Cut || time <= 0; }
};

}  // namespace vantrel
