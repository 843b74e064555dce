/*
 * Plays an authored animation of position, scale or alpha by advancing elapsed_ on each update and
 * writing the eased blend through apply. restart rewinds and sets playing_, and update or complete
 * clears it at the end value. The static helpers run the same restart and complete over an object
 * and its children, counting the tweens they touched.
 */
#include "platform/tween/TweenAnimation.h"

#include <algorithm>

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/WidgetGroup.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(TweenAnimation)

void TweenAnimation::reflect(TypeBuilder<TweenAnimation>& t) {
  t.enumType<Target>("TweenTarget", {{"LocalPosition", 0}, {"LocalScale", 1}, {"Alpha", 2}});
  t.field("id", &TweenAnimation::id);
  t.field("animated", &TweenAnimation::animated);
  t.field("target", &TweenAnimation::target);
  t.field("from", &TweenAnimation::from);
  t.field("to", &TweenAnimation::to);
  t.field("duration", &TweenAnimation::duration);
  t.field("delay", &TweenAnimation::delay);
  t.field("easeType", &TweenAnimation::easeType);
  t.field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale);
  t.field("autoPlay", &TweenAnimation::autoPlay);
  t.readOnly<bool>("isPlaying", [](const TweenAnimation& a) { return a.isPlaying(); });
  t.op("Restart", &TweenAnimation::restart);
  t.op("Complete", &TweenAnimation::complete);
}

int TweenAnimation::restartById(GameObject& obj, const std::string& wanted) {
  int n = 0;
  for (TweenAnimation* a : obj.getComponentsInChildren<TweenAnimation>(true))
    if (a->id == wanted) {
      a->restart();
      ++n;
    }
  return n;
}

int TweenAnimation::completeAll(GameObject& obj) {
  int n = 0;
  for (TweenAnimation* a : obj.getComponentsInChildren<TweenAnimation>(true))
    if (a->playing_) {
      a->complete();
      ++n;
    }
  return n;
}

void TweenAnimation::restart() {
  // The start value is written at once, because update writes nothing while the delay runs.
  elapsed_ = 0;
  playing_ = true;
  apply(0);
}

void TweenAnimation::complete() {
  if (!playing_) return;
  playing_ = false;
  apply(1);
}

void TweenAnimation::onEnable() {
  // autoPlayed_ is kept once set, so disabling and enabling again does not replay the tween.
  if (autoPlay && !autoPlayed_) {
    autoPlayed_ = true;
    restart();
  }
}

void TweenAnimation::update() {
  if (!playing_) return;
  const auto& time = engine().time();
  elapsed_ += ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
  // elapsed_ includes the delay: with delay 0.2, duration 0.5 and elapsed_ 0.45, run is 0.25 and
  // apply gets 0.5.
  const float run = elapsed_ - delay;
  if (run < 0) return;
  // A zero duration ends here, before the division below.
  if (duration <= 0 || run >= duration) {
    playing_ = false;
    apply(1);
    return;
  }
  apply(run / duration);
}

void TweenAnimation::apply(float t) {
  // Only the input is clamped; the back curves can still return values outside 0..1.
  const float e = ease(easeType, std::clamp(t, 0.0f, 1.0f));
  const Vector3 v = from + (to - from) * e;
  GameObject& obj = animated ? *animated : gameObject();
  switch (target) {
    case Target::LocalPosition: obj.transform().setLocalPosition(v); break;
    case Target::LocalScale: obj.transform().setLocalScale(v); break;
    case Target::Alpha:
      // setAlpha clamps to 0..1, so an overshoot beyond that range does not show on alpha.
      if (auto* g = obj.getComponent<WidgetGroup>()) g->setAlpha(v.x);
      break;
  }
}

}  // namespace vantrel
