#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// Gives a standing figure its pose: the scene's pose number, or a random one from 1 to 11
// when the number is out of range, written to the animator's "pose" parameter.
class poses : public Behaviour {
  VANTREL_TYPE(poses, Behaviour)
 public:
  int pose = 0;

  void start() override;
};

}  // namespace vantrel
