#pragma once
#include "platform/math/Vector3.h"

namespace vantrel {

// The move operation of a walking character's motor, as the player's input relay calls it
// every frame: `move` a world-space direction (longer than 1 is normalised by the motor),
// `jump` whether a jump was asked for this frame. The character motor implements it.
class ICharacterMotor {
 public:
  virtual ~ICharacterMotor() = default;
  virtual void Move(Vector3 move, bool jump) = 0;
};

}  // namespace vantrel
