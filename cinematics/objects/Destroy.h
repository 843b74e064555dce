#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// Removes the scene object named "Mark", one per frame while there is one.
class Destroy : public Behaviour {
  VANTREL_TYPE(Destroy, Behaviour)
 public:
  void update() override;
};

}  // namespace vantrel
