/*
 * Plain RGBA value type whose arithmetic treats all four floats alike, alpha included, and returns
 * new values without clamping, so results may leave 0..1. Blending goes through lerpUnclamped,
 * with lerp limiting only the factor beforehand. Equality comes in an exact form and in a tolerant
 * one, which the free approx forwards to.
 */
#pragma once
#include "platform/math/Mathf.h"

namespace vantrel {

// Linear RGBA colour, components nominally 0..1; alpha defaults to opaque.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Perceived brightness (Rec. 601 weights).
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

  // Blends alpha like the other channels: red to blue at t = 0.25 gives (0.75, 0, 0.25, 1). A t
  // outside 0..1 extrapolates.
  static constexpr Color lerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color lerp(Color x, Color y, float t) { return lerpUnclamped(x, y, mathf::clamp01(t)); }

  // Alpha is summed too, so adding two opaque colours gives alpha 2; withAlpha() can set it back.
  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  // Scales alpha as well: white() * 0.5f has alpha 0.5, unlike the opaque gray().
  friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
  friend constexpr Color operator*(float s, Color x) { return x * s; }
  friend constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
  friend constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
  friend constexpr bool operator!=(Color x, Color y) { return !(x == y); }

  // Each channel may differ by up to and including eps; a NaN channel makes the result false.
  static bool approx(Color x, Color y, float eps = 1e-5f) {
    return std::fabs(x.r - y.r) <= eps && std::fabs(x.g - y.g) <= eps && std::fabs(x.b - y.b) <= eps &&
           std::fabs(x.a - y.a) <= eps;
  }
};

inline bool approx(Color x, Color y, float eps = 1e-5f) { return Color::approx(x, y, eps); }

}  // namespace vantrel
