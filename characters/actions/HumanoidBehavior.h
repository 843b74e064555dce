#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace vantrel {

class ActionTrigger;
class Animator;
class AnimationEventTriggers;
class Transform;

// One per character: plays scripted actions on the character's state machine (a state
// cross-faded in with the bool parameter "Action" raised), stops them back to the state
// "None", knows the action the character returns to, forwards the animation events of the
// current action and turns the character towards a point.
class HumanoidBehavior : public Behaviour {
  VANTREL_TYPE(HumanoidBehavior, Behaviour)
 public:
  std::string CharacterName;
  Ref<ActionTrigger> DefaultAction;
  std::string ActionPerforming;
  Ref<ActionTrigger> CurrentTrigger;
  Ref<AnimationEventTriggers> AnimationTriggers;

  void start() override;

  void SetDefaultState();
  virtual void SetAction(const std::string& action, ActionTrigger* trigger);
  void StopAction();
  void ActionEvents(std::string str);
  // Turns the character about the vertical towards `t` by frame time x `timer` of the way.
  void LookAt(Transform* t, float timer);
  // The same with `LookAtTimer`, for scene events, which pass one argument.
  void LookAt(Transform* t) { LookAt(t, LookAtTimer); }
  float LookAtTimer = 5;

  Animator* stateMachine() const { return m_Animator.get(); }

 protected:
  Ref<Animator> m_Animator;
  // The state machine on the character's object, else the first one below it.
  Animator* fetchStateMachine();
};

}  // namespace vantrel
