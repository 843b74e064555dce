/*
 * Runs a clock over a timeline and drives the scene's components from it. prepare() lays out the
 * director's tracks so that entry i belongs to track i of the asset, and evaluate() relies on that
 * pairing and on the per-track arrays sized with it. update() moves the time first and then passes
 * the earlier time to evaluate(), which fires the markers in between. Setting the time alone moves
 * no component; that waits for the next evaluate().
 */
#include "platform/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/timeline/TimelineAsset.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(PlayableDirector)

void TimelineTrack::reflect(TypeBuilder<TimelineTrack>& t) {
  t.field("streamName", &TimelineTrack::streamName);
  t.field("binding", &TimelineTrack::binding);
}

void TimelineSignal::reflect(TypeBuilder<TimelineSignal>& t) {
  t.field("name", &TimelineSignal::name);
  t.field("onSignal", &TimelineSignal::onSignal);
}

void PlayableDirector::reflect(TypeBuilder<PlayableDirector>& t) {
  // The numbers follow the order of the enums in the header, so both must change together.
  t.enumType<PlayState>("PlayState", {{"Paused", 0}, {"Playing", 1}});
  t.enumType<DirectorWrapMode>("DirectorWrapMode", {{"Hold", 0}, {"Loop", 1}, {"None", 2}});
  t.field("playOnAwake", &PlayableDirector::playOnAwake);
  t.field("wrapMode", &PlayableDirector::wrapMode);
  t.field("stopped", &PlayableDirector::stopped);
  t.field("tracks", &PlayableDirector::tracks);
  t.field("playableAsset", &PlayableDirector::playableAsset);
  t.field("signals", &PlayableDirector::signals);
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

// Prepares first because the clamp needs the file's duration: with duration_ still 0, a jump to 3
// would end at 0. A marker exactly at the new time is not fired by the next update(), which looks
// only after it.
void PlayableDirector::setTime(double t) {
  prepare();
  time_ = std::clamp(t, 0.0, duration_);
}

// Shortening pulls the time back: at 8 of 10 seconds, a new duration of 5 leaves the time at 5,
// from where play() starts over.
void PlayableDirector::setDuration(double d) {
  duration_ = std::max(0.0, d);
  time_ = std::min(time_, duration_);
}

bool PlayableDirector::setGenericBinding(const std::string& streamName, Component* target) {
  // Only tracks already listed are changed and none is added, so before prepare() a name that only
  // the file has gives false.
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
  prepare();
  if (time_ >= duration_) time_ = 0;
  state_ = PlayState::Playing;
  // Forgetting the started clips makes the clip under the current time fade in again.
  for (int& i : clipIndex_) i = -1;
  // From the start, markers at time 0 fire too.
  evaluate(time_ > 0 ? time_ : -1.0);
}

void PlayableDirector::stop() {
  bool wasPlaying = state_ == PlayState::Playing;
  // State and time are set before the event, so a listener that calls play() starts from 0 and is
  // not undone here. Stopping a paused director fires nothing.
  state_ = PlayState::Paused;
  time_ = 0;
  if (wasPlaying) stopped.invoke();
}

void PlayableDirector::pause() { state_ = PlayState::Paused; }

// Unlike play(), this keeps the record of started clips, so a clip already under way is not faded
// in again.
void PlayableDirector::resume() { state_ = PlayState::Playing; }

void PlayableDirector::onEnable() {
  prepare();
  // A director that is still playing when enabled again goes on from its time instead of
  // restarting.
  if (playOnAwake && state_ != PlayState::Playing) play();
}

void PlayableDirector::update() {
  if (state_ != PlayState::Playing) return;
  const double from = time_;
  time_ += engine().time().deltaTime;
  if (time_ < duration_) {
    evaluate(from);
    return;
  }
  switch (wrapMode) {
    case DirectorWrapMode::Hold:
      // On later frames from equals the duration as well, so the tracks are applied again but no
      // marker repeats.
      time_ = duration_;
      evaluate(from);
      break;
    case DirectorWrapMode::Loop:
      // Two passes cover the wrap. With a duration of 10, going from 9.9 to 10.2 first fires
      // markers after 9.9, then the time becomes 0.2 and the second pass fires those from 0 to
      // 0.2.
      evaluate(from);
      // fmod by a zero duration would give NaN.
      time_ = duration_ > 0 ? std::fmod(time_, duration_) : 0;
      for (int& i : clipIndex_) i = -1;
      evaluate(-1.0);
      break;
    case DirectorWrapMode::None:
      time_ = duration_;
      evaluate(from);
      // Pausing comes before the event, so a listener may call play() and the director stays
      // playing.
      state_ = PlayState::Paused;
      stopped.invoke();
      break;
  }
}

void PlayableDirector::prepare() {
  const TimelineAsset* asset = playableAsset.get();
  // Comparing the asset as well makes a swapped one be laid out anew.
  if (prepared_ && asset == preparedAsset_) return;
  prepared_ = true;
  preparedAsset_ = asset;
  // Without an asset, the tracks and duration set by the scene stay as they are.
  if (!asset) return;
  TimelineAsset& timeline = *playableAsset;
  timeline.ensureLoaded(engine());
  // One track per track of the file, in its order, keeping the scene's bindings by name.
  std::vector<TimelineTrack> laidOut;
  // Each scene track is used once, so two tracks sharing a name get their bindings in order, first
  // to first and second to second.
  std::vector<bool> taken(tracks.size(), false);
  for (const TimelineTrackAsset& t : timeline.tracks) {
    TimelineTrack track;
    track.streamName = t.streamName;
    for (size_t i = 0; i < tracks.size(); ++i)
      if (!taken[i] && tracks[i].streamName == t.streamName) {
        track.binding = tracks[i].binding;
        taken[i] = true;
        break;
      }
    laidOut.push_back(std::move(track));
  }
  // Bindings that no track of the file uses stay listed after them (camera shots, ...).
  for (size_t i = 0; i < tracks.size(); ++i)
    if (!taken[i]) laidOut.push_back(tracks[i]);
  tracks = std::move(laidOut);
  // Sized by the file's tracks, since the director's list may be longer by the leftover bindings.
  clipIndex_.assign(timeline.tracks.size(), -1);
  unboundLogged_.assign(timeline.tracks.size(), false);
  setDuration(timeline.duration);
}

namespace {

// The end is excluded: with clips 0 to 2 and 2 to 4, only the second covers time 2. A clip of zero
// length covers nothing.
bool covers(const TimelineClip& c, double t) { return c.start <= t && t < c.end; }

// Needs at least one key, in time order. Between x = 0 at time 2 and x = 10 at time 4, time 3
// gives f = 0.5 and x = 5. Rotations are blended as Euler angles, so going from 350 to 10 turns
// back through 180 rather than the short way.
Vector3 keyed(const std::vector<TimelineKey>& keys, double t, bool rotation) {
  auto value = [rotation](const TimelineKey& k) { return rotation ? k.rotation : k.position; };
  if (t <= keys.front().time) return value(keys.front());
  for (size_t i = 1; i < keys.size(); ++i)
    if (t < keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float f = span > 0 ? static_cast<float>((t - keys[i - 1].time) / span) : 1.0f;
      return Vector3::lerp(value(keys[i - 1]), value(keys[i]), f);
    }
  return value(keys.back());
}

}  // namespace

void PlayableDirector::evaluate(double from) {
  const TimelineAsset* asset = playableAsset.get();
  // An asset swapped since prepare() is not played yet, because the per-track arrays still belong
  // to the old one.
  if (!asset || asset != preparedAsset_) return;
  // Copied once, so a signal listener that changes the time does not shift the tracks after it in
  // this pass.
  const double now = time_;
  for (size_t i = 0; i < asset->tracks.size() && i < tracks.size(); ++i) {
    const TimelineTrackAsset& t = asset->tracks[i];
    // Signal tracks need no binding, so they are handled before the check for one.
    if (t.type == TimelineTrackType::Signal) {
      // The range leaves out from and includes now. Going from 1 to 1.5 and then to 2, a marker at
      // 1.5 fires in the first step only.
      for (const TimelineMarker& m : t.markers)
        if (from < m.time && m.time <= now)
          for (const TimelineSignal& s : signals)
            if (s.name == m.signal) s.onSignal.invoke();
      continue;
    }
    Component* bound = tracks[i].binding.get();
    if (!bound) {
      // This runs every frame, so the flag limits the log to one line per track until the next
      // layout.
      if (!unboundLogged_[i]) {
        unboundLogged_[i] = true;
        engine().log().log("PlayableDirector '" + gameObject().name() + "': track '" + t.streamName +
                           "' is bound to nothing");
      }
      continue;
    }
    switch (t.type) {
      case TimelineTrackType::Animation: {
        int current = -1;
        // Where clips overlap, the last one in the list wins.
        for (size_t c = 0; c < t.clips.size(); ++c)
          if (covers(t.clips[c], now)) current = static_cast<int>(c);
        // Fades only when the clip changes; doing it each frame would keep restarting the fade.
        if (current >= 0 && current != clipIndex_[i] && !t.clips[current].state.empty())
          if (auto* anim = dynamic_cast<Animator*>(bound)) anim->crossFadeInFixedTime(t.clips[current].state, 0.1f);
        // A gap stores -1, so jumping back into the same clip after it starts the clip again.
        clipIndex_[i] = current;
        if (!t.keys.empty())
          bound->transform().setPositionAndRotation(keyed(t.keys, now, false), Quaternion::euler(keyed(t.keys, now, true)));
        break;
      }
      case TimelineTrackType::Activation: {
        bool on = false;
        for (const TimelineClip& c : t.clips) on = on || covers(c, now);
        if (bound->gameObject().activeSelf() != on) bound->gameObject().setActive(on);
        break;
      }
      case TimelineTrackType::Camera: {
        for (const TimelineClip& c : t.clips) {
          // The bound component only has to exist. The cameras are found by shot name in the
          // director's list, which includes the bindings kept after the file's tracks.
          auto* cam = dynamic_cast<VirtualCamera*>(genericBinding(c.shot));
          if (!cam) continue;
          // Looks at all clips of the same shot. With shot A at 0 to 2 and again at 5 to 7, the
          // second clip would otherwise switch A off at time 1.
          bool on = false;
          for (const TimelineClip& other : t.clips)
            if (other.shot == c.shot) on = on || covers(other, now);
          if (on) {
            if (!cam->gameObject().activeSelf()) cam->gameObject().setActive(true);
            cam->Priority = 50;
          } else if (cam->gameObject().activeSelf()) {
            cam->Priority = 0;
            cam->gameObject().setActive(false);
          }
        }
        break;
      }
      case TimelineTrackType::Signal: break;
    }
  }
}

}  // namespace vantrel
