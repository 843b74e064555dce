#pragma once
#include <string>

#include "platform/assets/Asset.h"

namespace vantrel {

class Animator;

// Where a layer of an animator stands: its state, how far through it, how fast it plays.
struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // cycles played: 1.5 is halfway through the second loop
  float length = 0;          // seconds of one cycle at speed 1
  float speed = 1;
  bool loop = false;
  bool isName(const std::string& n) const { return name == n; }
};

// Code that runs with a state of an animation state machine. The controller names the
// behaviours of each state; every animator running it gets its own instances, made by type
// name through reflection (so a behaviour type registers itself like any asset type).
class StateMachineBehaviour : public Asset {
  VANTREL_TYPE(StateMachineBehaviour, Asset)
 public:
  virtual void onStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
  virtual void onStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
  virtual void onStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
};

}  // namespace vantrel
