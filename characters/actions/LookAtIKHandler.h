#pragma once
#include "core/IUpdateOptimizer.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Camera;
class HeadLookIK;
class RigidBody;

// Fades a character's look-at weight in and out (at 2 per second): towards 1 while the
// camera lies at least half of `viewAngle` away from the character's forward direction,
// towards 0 otherwise and whenever the player moves faster than 1 unit per second. Its
// work runs from the game manager's tick list while it is enabled.
class LookAtIKHandler : public Behaviour, public IUpdateOptimizer {
  VANTREL_TYPE(LookAtIKHandler, Behaviour)
 public:
  Ref<Camera> camera;
  float viewAngle = 150;

  void start() override;
  void onEnable() override { AddUpdate(); }
  void onDisable() override { RemoveUpdate(); }

  void AddUpdate() override;
  void RemoveUpdate() override;
  void TickUpdate() override;

 private:
  Ref<HeadLookIK> LIK;
  Ref<RigidBody> m_RigidBody;
  bool look = false;
  float w = 0;

  friend struct LookAtIKHandlerFields;
};

}  // namespace vantrel
