#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// Turns a wheel about its own x axis by the degrees the driving vehicle stores for this
// frame under "Rotatespeed" (no frame-time scaling: the stored value already is per frame).
class rotate_me : public Behaviour {
  VANTREL_TYPE(rotate_me, Behaviour)
 public:
  void update() override;
};

}  // namespace vantrel
