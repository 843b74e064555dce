#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/reflect/TypeMacros.h"

namespace vantrel {

struct GradientColorKey {
  VANTREL_RECORD(GradientColorKey)
  Color color = Color::white();
  float time = 0;  // 0..1 along the gradient
};

struct GradientAlphaKey {
  VANTREL_RECORD(GradientAlphaKey)
  float alpha = 1;
  float time = 0;
};

// A colour that varies from 0 to 1: colour and alpha keys, each interpolated linearly
// between the nearest keys (held flat before the first and after the last). No keys give
// opaque white.
struct Gradient {
  VANTREL_RECORD(Gradient)
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;

  Color evaluate(float time) const;
};

}  // namespace vantrel
