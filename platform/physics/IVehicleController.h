#pragma once

namespace vantrel {

// What the engine and small scene behaviours may ask of any drivable vehicle's controller,
// whatever kind of machine it drives. A controller behaviour implements it next to its
// Behaviour base; users find it with dynamic_cast from the component they hold.
class IVehicleController {
 public:
  virtual ~IVehicleController() = default;
  // Forward speed of the vehicle in metres per second (negative when reversing).
  virtual float currentSpeed() const = 0;
};

}  // namespace vantrel
