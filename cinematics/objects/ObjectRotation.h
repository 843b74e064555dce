#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// Spins its object about the chosen own axes at `speed` degrees per second of game time,
// about x, then the new y, then the new z.
class ObjectRotation : public Behaviour {
  VANTREL_TYPE(ObjectRotation, Behaviour)
 public:
  float speed = 0;
  bool x = false;
  bool y = false;
  bool z = false;

  void update() override;
};

}  // namespace vantrel
