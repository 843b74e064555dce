#pragma once
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace vantrel {

// A tagged tween authored on an object: it animates the object's local position, local
// scale or widget-group alpha from `from` to `to` over `duration` seconds after `delay`.
// Several can sit on one object; each carries an `id`, and the library restarts every tween
// of an object that carries a given id, or completes every running one (it jumps to its
// end value). A tween runs in its frame tick on game time, or on unscaled time with
// `ignoreTimeScale`, and only while its object is active. Alpha tweens drive the
// WidgetGroup on the same object; without one they do nothing.
class TweenAnimation : public Behaviour {
  VANTREL_TYPE(TweenAnimation, Behaviour)
 public:
  enum class Target { LocalPosition = 0, LocalScale = 1, Alpha = 2 };

  std::string id;
  Ref<GameObject> animated;
  Target target = Target::LocalScale;
  Vector3 from;             // the alpha tween reads from.x / to.x
  Vector3 to{1, 1, 1};
  float duration = 0.3f;
  float delay = 0;
  EaseType easeType = EaseType::linear;
  bool ignoreTimeScale = false;
  bool autoPlay = false;    // starts on its first enable

  // Every tween on `obj` and its children whose id matches: back to `from`, running.
  // Returns how many there were.
  static int restartById(GameObject& obj, const std::string& id);
  // Every running tween on `obj` and its children: straight to its end value, stopped.
  static int completeAll(GameObject& obj);

  void restart();
  void complete();
  bool isPlaying() const { return playing_; }
  float elapsed() const { return elapsed_; }

  void onEnable() override;
  void update() override;

 private:
  void apply(float t);

  bool playing_ = false;
  bool autoPlayed_ = false;
  float elapsed_ = 0;
};

}  // namespace vantrel
