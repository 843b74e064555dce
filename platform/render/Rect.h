#pragma once
#include "platform/math/Vector2.h"
#include "platform/reflect/TypeMacros.h"

namespace vantrel {

// An axis-aligned rectangle: x, y of its corner with the smallest coordinates, then its
// size. Which corner that is on screen depends on the caller's convention.
struct Rect {
  VANTREL_RECORD(Rect)
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return Vector2(x + width / 2, y + height / 2); }
  // Inclusive of the lower edges, exclusive of the upper ones.
  constexpr bool contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
};

}  // namespace vantrel
