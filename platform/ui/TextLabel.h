#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace vantrel {

// A line or block of text, on a screen overlay or placed in the 3D scene.
class TextLabel : public Behaviour {
  VANTREL_TYPE(TextLabel, Behaviour)
 public:
  std::string text;
  int fontSize = 14;
  Color color = Color::white();
};

}  // namespace vantrel
