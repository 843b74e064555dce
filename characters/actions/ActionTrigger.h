#pragma once
#include <string>

#include "core/IUpdateOptimizer.h"
#include "platform/events/SceneEvent.h"
#include "platform/scene/Component.h"

namespace vantrel {

class AnimationEventTriggers;
class HumanoidBehavior;
class StateIK;
class Transform;

// One scripted action: which character performs which state, the marker it is put on
// (snapped for 0.5 s or eased for 2 s, from the game manager's tick list), the hand
// targets switched on with it and the events fired when it starts and stops.
class ActionTrigger : public Behaviour, public IUpdateOptimizer {
  VANTREL_TYPE(ActionTrigger, Behaviour)
 public:
  bool IsPlayer = false;
  std::string ActionToPerform = "None";
  Ref<HumanoidBehavior> Behavior;
  Ref<AnimationEventTriggers> AnimationEvents;
  Ref<Transform> TeleportPosition;
  bool Lerp = false;
  float LerpSpeed = 2;
  Ref<StateIK> Ik;
  SceneEvent OnActionStart;
  SceneEvent OnActionStop;

  void onDisable() override { RemoveUpdate(); }

  void SetAction();
  void StopAction();

  void AddUpdate() override;
  void RemoveUpdate() override;
  void TickUpdate() override;

  bool positionSet() const { return PositionSet; }

 private:
  float PositionSetTimer = 0.5f;
  float PositionLerpTimer = 2;
  bool PositionSet = false;
  float timer = 0;
  bool registered_ = false;

  friend struct ActionTriggerFields;
};

}  // namespace vantrel
