#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// Lets a figure go limp after a random 1 to 4 seconds of game time by switching off its
// animator.
class RagDoll : public Behaviour {
  VANTREL_TYPE(RagDoll, Behaviour)
 public:
  void start() override;
  void update() override;

 private:
  float time = 0;
  float counter = 0;
};

}  // namespace vantrel
