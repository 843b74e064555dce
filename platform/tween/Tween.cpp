/*
 * Attaches a tween component to an object and moves or scales it a little on each update. The
 * starters share begin, which stores the arguments; update then waits out the delay, samples the
 * start and end values once, and blends between them through ease and apply. Both stop and finish
 * set finished_ before asking the engine to destroy the component, and update and running test
 * that flag.
 */
#include "platform/tween/Tween.h"

#include "platform/math/Mathf.h"
#include "platform/reflect/Invoke.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Tween)

void Tween::reflect(TypeBuilder<Tween>& t) {
  t.enumType<EaseType>("EaseType", {{"linear", 0}, {"easeInBack", 1}, {"easeOutBack", 2}});
  t.enumType<LoopType>("LoopType", {{"none", 0}, {"pingPong", 1}, {"loop", 2}});
  t.enumType<Kind>("TweenKind", {{"Move", 0}, {"Scale", 1}});
  t.readOnly<Kind>("kind", [](const Tween& w) { return w.kind_; });
  t.readOnly<float>("time", [](const Tween& w) { return w.args_.time; });
  t.readOnly<float>("delay", [](const Tween& w) { return w.args_.delay; });
  t.readOnly<EaseType>("easeType", [](const Tween& w) { return w.args_.easeType; });
  t.readOnly<LoopType>("loopType", [](const Tween& w) { return w.args_.loopType; });
  t.readOnly<bool>("finished", [](const Tween& w) { return w.finished_; });
}

float ease(EaseType type, float t) {
  constexpr float s = 1.70158f;
  switch (type) {
    case EaseType::easeInBack:
      return t * t * ((s + 1) * t - s);
    // Works on u = t - 1, so the curve ends exactly at 1 where u is 0. At t = 0.5 it gives about
    // 1.088, past the end value, while easeInBack gives about -0.088.
    case EaseType::easeOutBack: {
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case EaseType::linear:
      break;
  }
  return t;
}

Tween* Tween::begin(GameObject& target, Kind kind, const TweenArgs& args) {
  Tween* tw = target.addComponent<Tween>();
  tw->kind_ = kind;
  tw->args_ = args;
  tw->delayLeft_ = args.delay;
  return tw;
}

Tween* Tween::moveTo(GameObject& target, const TweenArgs& args) { return begin(target, Kind::Move, args); }
Tween* Tween::scaleTo(GameObject& target, const TweenArgs& args) { return begin(target, Kind::Scale, args); }

void Tween::stop(GameObject& target) {
  for (Tween* tw : running(target)) {
    // The flag goes first, so running and update skip this tween even if the component is still
    // listed on the object.
    tw->finished_ = true;
    tw->engine().destroy(tw);
  }
}

std::vector<Tween*> Tween::running(const GameObject& target) {
  std::vector<Tween*> out;
  for (Tween* tw : target.getComponents<Tween>())
    if (!tw->finished_) out.push_back(tw);
  return out;
}

Vector3 Tween::current() const {
  const Transform& t = transform();
  if (kind_ == Kind::Scale) return t.localScale();
  return args_.isLocal ? t.localPosition() : t.position();
}

void Tween::apply(Vector3 v) {
  // Axes the tween does not drive keep their value of this moment.
  Vector3 out = current();
  // Tests whether the axis was given, not its value, so a target of 0 is still driven.
  if (args_.x) out.x = v.x;
  if (args_.y) out.y = v.y;
  if (args_.z) out.z = v.z;
  Transform& t = transform();
  if (kind_ == Kind::Scale) t.setLocalScale(out);
  else if (args_.isLocal) t.setLocalPosition(out);
  else t.setPosition(out);
}

// An axis that was not given ends where it starts.
Vector3 Tween::endValue() const {
  const Vector3 start = current();
  return {args_.x.value_or(start.x), args_.y.value_or(start.y), args_.z.value_or(start.z)};
}

void Tween::update() {
  if (finished_) return;
  float dt = engine().time().deltaTime;
  if (!begun_) {
    if (delayLeft_ > 0) {
      delayLeft_ -= dt;
      if (delayLeft_ > 0) return;
      // With 0.01 s of delay left and a frame of 0.03 s, delayLeft_ becomes -0.02 and the first
      // leg starts 0.02 s in.
      dt = -delayLeft_;  // the part of this frame after the delay
    }
    begun_ = true;
    from_ = current();
    to_ = endValue();
  }
  legTime_ += dt;
  // A long frame can span several legs: with time 1 and legTime_ 2.3, two passes leave 0.3 and
  // flip reverse_ twice. The test on time keeps a zero length from looping for ever.
  while (args_.time > 0 && legTime_ >= args_.time && args_.loopType != LoopType::none) {
    legTime_ -= args_.time;
    if (args_.loopType == LoopType::pingPong) reverse_ = !reverse_;
  }
  const float f = args_.time > 0 ? mathf::clamp01(legTime_ / args_.time) : 1.0f;
  if (f >= 1.0f && args_.loopType == LoopType::none) {
    apply(to_);
    finish();
    return;
  }
  // A backward leg feeds 1 - f to the curve, so it retraces the forward path.
  const float k = ease(args_.easeType, reverse_ ? 1.0f - f : f);
  apply(from_ + (to_ - from_) * k);
}

void Tween::finish() {
  finished_ = true;
  GameObject* target = args_.onCompleteTarget ? args_.onCompleteTarget.get() : &gameObject();
  engine().destroy(this);
  if (args_.onComplete.empty() || !target) return;
  // The call may add or remove components; walk a snapshot.
  std::vector<Ref<Component>> receivers;
  for (auto& c : target->components()) receivers.emplace_back(c.get());
  bool called = false;
  // Each receiver is tried even after one has answered; a reference emptied by an earlier call is
  // skipped.
  for (auto& c : receivers)
    if (c) called |= callOperation(*c, args_.onComplete, args_.onCompleteParams) == CallResult::Done;
  if (!called) engine().log().log("Tween: no operation \"" + args_.onComplete + "\" on " + target->name());
}

}  // namespace vantrel
