#pragma once
#include <map>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/reflect/Value.h"
#include "platform/scene/Component.h"

namespace vantrel {

// Runs an animation state machine on its object. Headless runs keep its parameters
// (bools, ints, floats and triggers by name) and the state last asked for by play().
// A parameter is created by its first write; a write of another kind replaces it.
class Animator : public Behaviour {
  VANTREL_TYPE(Animator, Behaviour)
 public:
  Ref<AnimatorController> controller;
  float speed = 1;
  bool applyRootMotion = false;

  void setBool(const std::string& name, bool v) { params_[name] = Value(v); }
  void setInteger(const std::string& name, int v) { params_[name] = Value(v); }
  void setFloat(const std::string& name, float v) { params_[name] = Value(v); }
  // A trigger reads as a bool that stays set until reset (no state machine consumes it).
  void setTrigger(const std::string& name) { params_[name] = Value(true); }
  void resetTrigger(const std::string& name) { params_[name] = Value(false); }
  // Reads of an absent parameter, or one of another kind, give the type's zero.
  bool getBool(const std::string& name) const;
  int getInteger(const std::string& name) const;
  float getFloat(const std::string& name) const;
  bool hasParameter(const std::string& name) const { return params_.count(name) != 0; }
  // The parameter as written (bool, int or float); none when it was never written.
  Value parameter(const std::string& name) const;

  void play(const std::string& state) { currentState_ = state; }
  const std::string& currentState() const { return currentState_; }

 private:
  std::map<std::string, Value, std::less<>> params_;
  std::string currentState_;
};

}  // namespace vantrel
