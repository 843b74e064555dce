#pragma once
#include <string>

#include "platform/anim/StateMachineBehaviour.h"

namespace vantrel {

// Clears a bool parameter of the animator when its state is left.
class m_AnimatorExitBool : public StateMachineBehaviour {
  VANTREL_TYPE(m_AnimatorExitBool, StateMachineBehaviour)
 public:
  std::string BoolString;

  void onStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override;
};

}  // namespace vantrel
