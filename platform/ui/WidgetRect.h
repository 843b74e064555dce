#pragma once
#include "platform/math/Vector2.h"
#include "platform/reflect/TypeMacros.h"

namespace vantrel {

class Component;

// Where a widget sits on its canvas: x, y, width, height in canvas pixels from the bottom
// left of the canvas's reference resolution (1280x720 by default). When the screen has
// another shape, the canvas scales uniformly to fit and each rect keeps its distance from
// its anchor, a point of the canvas given as fractions 0..1 (0,0 bottom left; the default
// 0.5,0.5 is the centre): a rect anchored at (1,1) stays in the top-right corner.
// A widget object moved on its canvas (its local position and its parents' below the canvas,
// in canvas pixels) moves its rect with it, so a panel can slide in by an animation.
// A rect that stretches (stretchWidth, stretchHeight) keeps, on that axis, the distances of
// both its edges from the canvas's edges instead: one that spans the canvas's width spans
// any screen's width (a banner, a dimmer over the whole screen), its anchor on that axis
// unused. On a screen of the canvas's own shape both forms land on the same pixels.
// An empty rect (width and height 0) takes the rect of another widget on the same
// object, else its parent's, else the whole screen: a Button with an Image beside it
// needs one rect, the TextLabel child that names it none, and a full-screen fade none.
struct WidgetRect {
  VANTREL_RECORD(WidgetRect)
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  Vector2 anchor{0.5f, 0.5f};
  bool stretchWidth = false;
  bool stretchHeight = false;

  bool empty() const { return width <= 0 && height <= 0; }
  bool contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

}  // namespace vantrel
