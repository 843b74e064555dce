/*
 * Plays keyframed clips on the object's transform. Play selects a clip by name and shows its first
 * key, then update advances the time, samples the clip and hands the value to apply until the last
 * key is reached. The clip index, time and playing flag carry the state from frame to frame.
 */
#include "platform/anim/Animation.h"

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Animation)

void AnimationKey::reflect(TypeBuilder<AnimationKey>& t) {
  t.field("time", &AnimationKey::time);
  t.field("value", &AnimationKey::value);
}

void AnimationClipData::reflect(TypeBuilder<AnimationClipData>& t) {
  // The numbers must match the values of the AnimationProperty enum.
  t.enumType<AnimationProperty>("AnimationProperty", {{"localPosition", 0},
                                                       {"localScale", 1},
                                                       {"position", 2},
                                                       {"localEulerAngles", 3}});
  t.field("name", &AnimationClipData::name);
  t.field("property", &AnimationClipData::property);
  t.field("keys", &AnimationClipData::keys);
}

void Animation::reflect(TypeBuilder<Animation>& t) {
  t.field("clips", &Animation::clips);
  t.field("playAutomatically", &Animation::playAutomatically);
  t.readOnly<std::string>("clip", [](const Animation& a) { return a.clip(); });
  t.readOnly<bool>("isPlaying", [](const Animation& a) { return a.isPlaying(); });
  t.op("Play", &Animation::Play);
  t.op("Stop", &Animation::Stop);
}

// Times outside the keys clamp to the first or last value. Between keys the value is linear: with
// 0 at 0 s and 10 at 2 s, t = 0.5 gives f = 0.25 and the value 2.5. When two keys share a time,
// that exact time gives the earlier one and later times start from the other.
Vector3 AnimationClipData::sample(float t) const {
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const AnimationKey& a = keys[i - 1];
    const AnimationKey& b = keys[i];
    if (t <= b.time) {
      const float span = b.time - a.time;
      const float f = span > 0 ? (t - a.time) / span : 1.0f;
      return a.value + (b.value - a.value) * f;
    }
  }
  return keys.back().value;
}

// The first clip of that name wins. A clip without keys still returns true but does not play, and
// an unknown name leaves the running clip untouched.
bool Animation::Play(const std::string& name) {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name != name) continue;
    clip_ = name;
    current_ = static_cast<int>(i);
    time_ = 0;
    playing_ = !clips[i].keys.empty();
    // Applied at once so the object does not keep its old pose until the next update.
    if (playing_) apply(clips[i], 0);
    return true;
  }
  engine().log().log("Animation on '" + gameObject().name() + "': no clip named '" + name + "'");
  return false;
}

void Animation::start() {
  if (!playAutomatically.empty()) Play(playAutomatically);
}

void Animation::update() {
  // clips is public and may have shrunk since Play, so the index is checked again.
  if (!playing_ || current_ < 0 || current_ >= static_cast<int>(clips.size())) return;
  const AnimationClipData& c = clips[static_cast<size_t>(current_)];
  if (c.keys.empty()) {
    playing_ = false;
    return;
  }
  time_ += engine().time().deltaTime;
  // A step past the end is pulled back so the object lands exactly on the last key: 0.99 + 0.02 on
  // a 1 s clip samples at 1.
  if (time_ >= c.length()) {
    time_ = c.length();
    playing_ = false;
  }
  apply(c, time_);
}

void Animation::apply(const AnimationClipData& c, float t) {
  const Vector3 v = c.sample(t);
  Transform& tr = transform();
  switch (c.property) {
    case AnimationProperty::localPosition: tr.setLocalPosition(v); break;
    case AnimationProperty::localScale: tr.setLocalScale(v); break;
    case AnimationProperty::position: tr.setPosition(v); break;
    case AnimationProperty::localEulerAngles: tr.setLocalEulerAngles(v); break;
  }
}

}  // namespace vantrel
