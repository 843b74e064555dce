#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// Sways its object for ever: its world x and z move to three times its local scale's x
// and z and back, half a second each way.
class ItweenScaling : public Behaviour {
  VANTREL_TYPE(ItweenScaling, Behaviour)
 public:
  void start() override;
};

}  // namespace vantrel
