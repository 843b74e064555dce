#include "platform/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(PlayableDirector)

void TimelineTrack::reflect(TypeBuilder<TimelineTrack>& t) {
  t.field("streamName", &TimelineTrack::streamName);
  t.field("binding", &TimelineTrack::binding);
}

void PlayableDirector::reflect(TypeBuilder<PlayableDirector>& t) {
  t.enumType<PlayState>("PlayState", {{"Paused", 0}, {"Playing", 1}});
  t.enumType<DirectorWrapMode>("DirectorWrapMode", {{"Hold", 0}, {"Loop", 1}, {"None", 2}});
  t.field("playOnAwake", &PlayableDirector::playOnAwake);
  t.field("wrapMode", &PlayableDirector::wrapMode);
  t.field("stopped", &PlayableDirector::stopped);
  t.field("tracks", &PlayableDirector::tracks);
  t.property<float>("duration", [](const PlayableDirector& d) { return static_cast<float>(d.duration()); },
                    [](PlayableDirector& d, float v) { d.setDuration(v); });
  t.property<float>("time", [](const PlayableDirector& d) { return static_cast<float>(d.time()); },
                    [](PlayableDirector& d, float v) { d.setTime(v); });
  t.readOnly<PlayState>("state", [](const PlayableDirector& d) { return d.state(); });
  t.op("Play", &PlayableDirector::play);
  t.op("Stop", &PlayableDirector::stop);
  t.op("Pause", &PlayableDirector::pause);
  t.op("Resume", &PlayableDirector::resume);
}

void PlayableDirector::setTime(double t) { time_ = std::clamp(t, 0.0, duration_); }

void PlayableDirector::setDuration(double d) {
  duration_ = std::max(0.0, d);
  time_ = std::min(time_, duration_);
}

bool PlayableDirector::setGenericBinding(const std::string& streamName, Component* target) {
  bool found = false;
  for (auto& track : tracks)
    if (track.streamName == streamName) {
      track.binding = target;
      found = true;
    }
  return found;
}

Component* PlayableDirector::genericBinding(const std::string& streamName) const {
  for (auto& track : tracks)
    if (track.streamName == streamName) return track.binding.get();
  return nullptr;
}

void PlayableDirector::play() {
  if (time_ >= duration_) time_ = 0;
  state_ = PlayState::Playing;
}

void PlayableDirector::stop() {
  bool wasPlaying = state_ == PlayState::Playing;
  state_ = PlayState::Paused;
  time_ = 0;
  if (wasPlaying) stopped.invoke();
}

void PlayableDirector::pause() { state_ = PlayState::Paused; }

void PlayableDirector::resume() { state_ = PlayState::Playing; }

void PlayableDirector::onEnable() {
  if (playOnAwake && state_ != PlayState::Playing) play();
}

void PlayableDirector::update() {
  if (state_ != PlayState::Playing) return;
  time_ += engine().time().deltaTime;
  if (time_ < duration_) return;
  switch (wrapMode) {
    case DirectorWrapMode::Hold: time_ = duration_; break;
    case DirectorWrapMode::Loop: time_ = duration_ > 0 ? std::fmod(time_, duration_) : 0; break;
    case DirectorWrapMode::None:
      time_ = duration_;
      state_ = PlayState::Paused;
      stopped.invoke();
      break;
  }
}

}  // namespace vantrel
