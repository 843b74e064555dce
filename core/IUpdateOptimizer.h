#pragma once

namespace vantrel {

// A behaviour that puts its per-frame work into the game manager's tick list instead of
// taking the engine's own frame tick: it adds itself when enabled and removes itself when
// disabled.
class IUpdateOptimizer {
 public:
  virtual ~IUpdateOptimizer() = default;
  virtual void AddUpdate() = 0;
  virtual void RemoveUpdate() = 0;
  virtual void TickUpdate() = 0;
};

}  // namespace vantrel
