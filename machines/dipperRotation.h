#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

// Moves the dipper it sits on from the on-screen joystick values in the preference store
// ("x", "y" for the first stick, "x1", "y1" for the second): the first stick pushed forward
// within half a unit of the vertical lifts it, pulled back lowers it, in the arm controls'
// windows. With both sticks at rest the excavator's sound goes off.
class dipperRotation : public Behaviour {
  VANTREL_TYPE(dipperRotation, Behaviour)
 public:
  Ref<GameObject> ExcavatorSound;

  void update() override;
};

}  // namespace vantrel
