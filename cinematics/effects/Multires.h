#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// Fits a flat 2D object laid out for an 800 × 480 screen to the device: before its first
// frame it reads the screen size, turns the screen to landscape (device turned left) and
// multiplies its local scale x and position x by 480 / 800 × width / height.
class Multires : public Behaviour {
  VANTREL_TYPE(Multires, Behaviour)
 public:
  void start() override;

 private:
  float x = 800;
  float y = 480;

  friend struct MultiresFields;
};

// The same fit with the reference size as public fields (set to 800 × 480 on start), the
// orientation set before the screen size is read, and MultiScaleX for another object.
class MultiresolutionObject : public Behaviour {
  VANTREL_TYPE(MultiresolutionObject, Behaviour)
 public:
  float x = 800;
  float y = 480;

  void start() override;
  void MultiScaleX(GameObject* obj);
};

// x × 480, / 800, × width, / height, left to right in single precision.
float referenceFit(float value, int width, int height);

}  // namespace vantrel
