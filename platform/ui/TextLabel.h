#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/WidgetRect.h"

namespace vantrel {

enum class TextAlignment { Left, Center, Right };

// A line or block of text, on a screen overlay or placed in the 3D scene. Under a Canvas it
// fills its rect (fontSize in canvas pixels, lines broken at "\n" and, where wider than the
// rect, at spaces (wrapText), centred vertically);
// outside one it is a 3D label facing the camera at its object, a line fontSize centimetres
// tall (times the object's scale).
class TextLabel : public Behaviour {
  VANTREL_TYPE(TextLabel, Behaviour)
 public:
  std::string text;
  int fontSize = 14;
  Color color = Color::white();
  WidgetRect rect;
  TextAlignment alignment = TextAlignment::Center;
  bool bold = false;
};

}  // namespace vantrel
