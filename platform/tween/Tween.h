#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/reflect/Value.h"
#include "platform/scene/Component.h"

namespace vantrel {

// Easing curves of a tween. The back curves overshoot: easeInBack pulls back at the start,
// easeOutBack overshoots the end before settling.
enum class EaseType { linear = 0, easeInBack = 1, easeOutBack = 2 };
// none: one leg, then the tween ends; pingPong: there and back for ever; loop: the leg
// again from the start for ever.
enum class LoopType { none = 0, pingPong = 1, loop = 2 };

// The value of an easing curve at t in 0..1 (0 at 0, 1 at 1).
float ease(EaseType type, float t);

// What a tween does, given parameter by parameter as callers name them. Only the axes
// that are set are driven; the others are left to whatever else moves the object.
struct TweenArgs {
  std::optional<float> x, y, z;
  float time = 1;   // seconds of game time per leg
  float delay = 0;  // seconds of game time before the first leg
  EaseType easeType = EaseType::linear;
  LoopType loopType = LoopType::none;
  bool isLocal = false;  // moves: the local position instead of the world position
  // When a tween without looping ends: the operation of that name is called on every
  // component of `onCompleteTarget` (the tweened object when not set) that offers it.
  std::string onComplete;
  Ref<GameObject> onCompleteTarget;
  Value onCompleteParams;
};

// A running tween: a component on the object it moves or scales. It runs on scaled time,
// so a time scale of 0 holds it, and only while its object is active. Its start values are
// taken when the delay is over. When it ends it sets the exact end values, makes its
// completion call and removes itself.
class Tween : public Behaviour {
  VANTREL_TYPE(Tween, Behaviour)
 public:
  enum class Kind { Move = 0, Scale = 1 };

  // Starts a tween on `target` (live objects only) and returns it.
  static Tween* moveTo(GameObject& target, const TweenArgs& args);
  static Tween* scaleTo(GameObject& target, const TweenArgs& args);
  // Ends every tween on `target` where it stands, without completion calls.
  static void stop(GameObject& target);
  // The tweens still running on `target`.
  static std::vector<Tween*> running(const GameObject& target);

  Kind kind() const { return kind_; }
  const TweenArgs& args() const { return args_; }
  bool finished() const { return finished_; }

  void update() override;

 private:
  static Tween* begin(GameObject& target, Kind kind, const TweenArgs& args);
  Vector3 current() const;
  void apply(Vector3 v);
  Vector3 endValue() const;
  void finish();

  Kind kind_ = Kind::Move;
  TweenArgs args_;
  float delayLeft_ = 0;
  float legTime_ = 0;
  bool begun_ = false;
  bool reverse_ = false;
  bool finished_ = false;
  Vector3 from_, to_;
};

}  // namespace vantrel
