#pragma once
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/WidgetRect.h"

namespace vantrel {

class Canvas;
class Component;
class Engine;
class GameObject;

// A rectangle on the screen in pixels from the bottom-left corner.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// Where widgets land on a screen of a given size: the canvas scales its reference
// resolution uniformly to fit and each rect keeps its distance from its anchor.
class WidgetLayout {
 public:
  WidgetLayout(float screenWidth, float screenHeight) : w_(screenWidth), h_(screenHeight) {}

  // The canvas a widget's object belongs to (itself or its nearest ancestor); null if none.
  static Canvas* canvasOf(const GameObject& object);
  // The rect a widget component uses in canvas pixels (its own; else another widget's on
  // its object; else its parent object's; else the whole canvas). `explicitRect` tells
  // whether it came from a rect some widget gave, rather than the whole-canvas fallback.
  static WidgetRect effectiveRect(const Component& widget, bool* explicitRect = nullptr);
  // The rect of an object's widgets, by the same rule.
  static WidgetRect objectRect(const GameObject& object, bool* explicitRect = nullptr);
  // Whether one of the object's own widgets gives a rect (not its parent's).
  static bool hasOwnRect(const GameObject& object);

  float scale(const Canvas* canvas) const;
  ScreenRect toScreen(const WidgetRect& r, const Canvas* canvas) const;
  ScreenRect screenRect(const Component& widget) const;
  // Where a rect in canvas pixels lands on the engine's screen now, for a control
  // (the canvas it belongs to gives the reference resolution; 1280x720 without one).
  static ScreenRect onScreen(const Component& control, const WidgetRect& r);

  // The enabled screen-space canvases of the open scenes, in drawing order (lowest
  // sortingOrder first, then load order).
  static std::vector<Canvas*> canvases(const Engine& engine);

 private:
  float w_, h_;
};

}  // namespace vantrel
