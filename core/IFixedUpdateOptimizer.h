#pragma once

namespace vantrel {

// A behaviour that puts its physics-step work into the game manager's fixed-tick list: it
// adds itself when enabled and removes itself when disabled.
class IFixedUpdateOptimizer {
 public:
  virtual ~IFixedUpdateOptimizer() = default;
  virtual void AddFixedUpdate() = 0;
  virtual void RemoveFixedUpdate() = 0;
  virtual void FixedTickUpdate() = 0;
};

}  // namespace vantrel
