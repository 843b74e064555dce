#pragma once
#include "platform/reflect/TypeMacros.h"

namespace vantrel {

// A float range, copied by value: a random value inside it and a clamp to it.
struct MinMax {
  VANTREL_RECORD(MinMax)
  float min = 0;
  float max = 0;

  MinMax() = default;
  MinMax(float min_, float max_) : min(min_), max(max_) {}

  float Min() const { return min; }
  void Min(float v) { min = v; }
  float Max() const { return max; }
  void Max(float v) { max = v; }
  // Uniform between min and max, both included, from the engine's random generator.
  float RandomValue() const;
  float Clamp(float value) const;
};

// Gives a MinMax field a range slider in a scene editor; no effect at run time.
struct MinMaxSliderAttribute {
  float Min = 0;
  float Max = 0;
  MinMaxSliderAttribute(float min, float max) : Min(min), Max(max) {}
};

}  // namespace vantrel
