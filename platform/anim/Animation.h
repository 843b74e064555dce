#pragma once
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace vantrel {

// A keyframe of a named clip: the value of the clip's property at a time in seconds.
struct AnimationKey {
  VANTREL_RECORD(AnimationKey)
  float time = 0;
  Vector3 value;
};

// What a clip drives.
enum class AnimationProperty { localPosition = 0, localScale = 1, position = 2, localEulerAngles = 3 };

// A named clip: keyframes of one property of the object, in time order, played once with
// linear interpolation between keys.
struct AnimationClipData {
  VANTREL_RECORD(AnimationClipData)
  std::string name;
  AnimationProperty property = AnimationProperty::localPosition;
  std::vector<AnimationKey> keys;

  float length() const { return keys.empty() ? 0 : keys.back().time; }
  Vector3 sample(float t) const;  // keys must not be empty
};

// Plays named clips on its object (the menus' "Dialog up" / "Dialog Down" panels). Play
// starts a clip from its first key, replacing the one playing; `clip` names the clip last
// played ("" before any). Clips run on scaled time and end on their last key.
class Animation : public Behaviour {
  VANTREL_TYPE(Animation, Behaviour)
 public:
  std::vector<AnimationClipData> clips;
  std::string playAutomatically;  // a clip played when the behaviour starts; "" none

  const std::string& clip() const { return clip_; }
  bool isPlaying() const { return playing_; }
  // Plays the clip of that name; false (one log line) when there is none.
  bool Play(const std::string& name);
  void Stop() { playing_ = false; }

  void start() override;
  void update() override;

 private:
  void apply(const AnimationClipData& c, float t);
  std::string clip_;
  int current_ = -1;
  float time_ = 0;
  bool playing_ = false;
};

}  // namespace vantrel
