#pragma once
#include "platform/runtime/SingletonSlot.h"

namespace vantrel {

class GameObject;

// What the game-flow core needs from the vehicle switch manager (machines/SwitchManager),
// which is built on top of it: the sound of the machine the player drives, which the UI
// silences while the game is paused or a result panel shows. The switch manager implements
// it and keeps its singleton in `slot`, so `IVehicleSwitch::slot` and
// `SwitchManager::instance` read the same stored instance.
class IVehicleSwitch {
 public:
  static inline ServiceSlot<IVehicleSwitch> slot;
  virtual ~IVehicleSwitch() = default;
  // The sound root of the current machine, if there is one.
  virtual GameObject* CurrentVehicleSound() const = 0;
};

}  // namespace vantrel
