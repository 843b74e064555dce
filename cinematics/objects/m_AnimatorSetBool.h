#pragma once
#include <string>

#include "platform/anim/StateMachineBehaviour.h"

namespace vantrel {

// Sets a bool parameter of the animator while its state runs: one value on entering the
// state, one on every update of it, one on leaving it.
class m_AnimatorSetBool : public StateMachineBehaviour {
  VANTREL_TYPE(m_AnimatorSetBool, StateMachineBehaviour)
 public:
  std::string BoolString = "StickToGround";
  bool BoolEnterValue = false;
  bool BoolUpdate = false;
  bool BoolExitValue = false;

  void onStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
  void onStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) override;
  void onStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override;
};

}  // namespace vantrel
