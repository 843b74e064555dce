#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/Value.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Animator;

// A behaviour beside an Animator that takes the root motion of each animation step
// itself (it reads deltaPosition); the animator then does not move the object.
class AnimatorMoveHandler {
 public:
  virtual ~AnimatorMoveHandler() = default;
  virtual void onAnimatorMove(Animator& animator) = 0;
};

// Runs an animation state machine (an AnimatorController) on its object. Parameters are
// bools, ints, floats and triggers by name; a parameter is created by its first write and a
// write of another kind replaces it. Each frame every layer plays its state at the
// animator's speed, takes the first transition whose conditions hold, finishes cross-fades,
// calls its state behaviours and fires the animation events its clip passes; the base
// layer's root speed gives the root motion of the step. Without a controller (or with one
// that has no states) the machine stands still: play() then only records the state's name.
class Animator final : public Behaviour {
  VANTREL_TYPE(Animator, Behaviour)
 public:
  Animator();
  ~Animator() override;

  float speed = 1;
  bool applyRootMotion = false;

  AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
  // Swaps the state machine: every layer starts again in its default state and the
  // parameters start from the controller's values; none stops the machine.
  void setRuntimeAnimatorController(AnimatorController* controller);

  void setBool(const std::string& name, bool v) { params_[name] = Value(v); }
  void setInteger(const std::string& name, int v) { params_[name] = Value(v); }
  void setFloat(const std::string& name, float v) {
    params_[name] = Value(v);
    damping_.erase(name);
  }
  // Moves the float towards `value`, reaching it in about dampTime seconds, by one step of
  // deltaTime (called every frame, this damps the parameter).
  void setFloat(const std::string& name, float value, float dampTime, float deltaTime);
  // A trigger reads as a bool that stays set until a transition uses it or it is reset.
  void setTrigger(const std::string& name) { params_[name] = Value(true); }
  void resetTrigger(const std::string& name) { params_[name] = Value(false); }
  // Reads of an absent parameter, or one of another kind, give the type's zero.
  bool getBool(const std::string& name) const;
  int getInteger(const std::string& name) const;
  float getFloat(const std::string& name) const;
  bool hasParameter(const std::string& name) const { return params_.count(name) != 0; }
  // The parameter as written (bool, int or float); none when it was never written.
  Value parameter(const std::string& name) const;

  // Jumps to a state of the layer at once (normalisedTime into it).
  void play(const std::string& state, int layer = 0, float normalizedTime = 0);
  void Play(const std::string& state) { play(state); }  // the form scene events call
  // Cross-fades from the layer's state to `state` over `duration` seconds of the
  // animator's time (0: at once), starting `timeOffset` seconds into the new state.
  void crossFadeInFixedTime(const std::string& state, float duration, int layer = 0, float timeOffset = 0);
  // The layer's state (the one being faded to, during a cross-fade).
  AnimatorStateInfo getCurrentAnimatorStateInfo(int layer = 0) const;
  bool isInTransition(int layer = 0) const;
  const std::string& currentState() const;
  int layerCount() const;
  int getLayerIndex(const std::string& name) const;

  // Root motion of the last step, in world space, and its velocity.
  Vector3 deltaPosition() const { return deltaPosition_; }
  Vector3 velocity() const { return velocity_; }

  void onEnable() override;
  void update() override;

 private:
  // The index of `state` in `layer`, or -1 (logged when the layer has no such state).
  int targetState(const std::string& state, int layer);
  struct Layer;
  void ensureStarted();
  void startMachine();
  void stopMachine();
  void enterState(int layerIndex, int state, float timeSeconds, float fade);
  void stepLayer(int layerIndex, float dt);
  bool conditionsHold(const AnimatorTransition& t);
  float stateSpeed(const AnimatorStateDef& s) const;
  AnimatorStateInfo info(int layerIndex, int state, float time) const;
  void fireEvents(const AnimatorStateDef& s, float fromNorm, float toNorm);
  void callBehaviours(int layerIndex, int state, int which);

  Ref<AnimatorController> controller_;
  std::map<std::string, Value, std::less<>> params_;
  std::map<std::string, float, std::less<>> damping_;  // velocities of damped floats
  std::vector<std::unique_ptr<Layer>> layers_;
  const AnimatorController* started_ = nullptr;  // the controller the layers were built for
  int generation_ = 0;  // grows when the layers are rebuilt, so callbacks notice a swap
  int callDepth_ = 0;   // state behaviour calls under way
  std::vector<std::unique_ptr<Layer>> retired_;  // layers dropped during such a call, freed after it
  std::string namedState_;  // what play() recorded without a machine
  Vector3 deltaPosition_, velocity_;
  // Whether components of a dynamic type take the root motion (AnimatorMoveHandler), learnt
  // once per type so each frame's search casts only the one that does.
  std::vector<std::pair<const std::type_info*, bool>> moveHandlerTypes_;
  AnimatorMoveHandler* moveHandler(Component& c);
};

}  // namespace vantrel
