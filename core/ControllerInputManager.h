#pragma once
#include "core/IUpdateOptimizer.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace vantrel {

class ICharacterMotor;

// The player's input relay: every frame (as a tick-list member) it turns the touch rig's
// stick and buttons into a camera-relative move for the player's character motor.
// `CanControl` false hands the character a zero move.
class ControllerInputManager : public Behaviour, public IUpdateOptimizer {
  VANTREL_TYPE(ControllerInputManager, Behaviour)
 public:
  bool CanControl = true;
  Ref<Component> m_Character;  // the character motor on this object
  Ref<Transform> m_Cam;
  Vector3 m_CamForward;
  Vector3 m_Move;
  bool m_Jump = false;
  bool m_Run = false;

  void start() override;
  void onEnable() override { AddUpdate(); }
  void onDisable() override { RemoveUpdate(); }

  void AddUpdate() override;
  void RemoveUpdate() override;
  void TickUpdate() override;

 private:
  ICharacterMotor* motor() const;
};

}  // namespace vantrel
