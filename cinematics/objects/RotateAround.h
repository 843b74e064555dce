#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace vantrel {

// Spins a machine's tyres about their own x axes while its car is moving forward faster
// than 0.1 m/s, as the car's controller reports it.
class RotateAround : public Behaviour {
  VANTREL_TYPE(RotateAround, Behaviour)
 public:
  float speed = 5;
  std::vector<Ref<Transform>> Tires;
  // A component implementing IVehicleController.
  Ref<Behaviour> CurrentCar;

  void update() override;
};

}  // namespace vantrel
