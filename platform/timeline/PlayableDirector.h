#pragma once
#include <string>
#include <vector>

#include "platform/events/SceneEvent.h"
#include "platform/reflect/TypeMacros.h"
#include "platform/scene/Component.h"

namespace vantrel {

class TimelineAsset;

enum class PlayState { Paused, Playing };
// What a playing director does on reaching its duration: stop there (None), stay at
// the end while still playing (Hold), or start over (Loop).
enum class DirectorWrapMode { Hold, Loop, None };

// One output track of the timeline a director plays: its stream name and the component
// it drives (an animator, a camera brain...), or none.
struct TimelineTrack {
  VANTREL_RECORD(TimelineTrack)
  std::string streamName;
  Ref<Component> binding;
};

// A named signal of a director and the scene event it calls when a signal marker of the
// timeline passes.
struct TimelineSignal {
  VANTREL_RECORD(TimelineSignal)
  std::string name;
  SceneEvent onSignal;
};

// Plays a timeline of `duration` seconds. While playing, its time advances with game
// (scaled) time in the frame ticks of an enabled director on an active object. On
// reaching the duration with wrapMode None it stops there, pauses and fires `stopped`.
//
// With a `playableAsset` (a timeline file of the bundle, see TimelineAsset.h) the director
// takes its duration and its list of tracks from the file the first time it is played or
// enabled; a track keeps the binding that the scene gave to a track of the same stream
// name. Every frame it plays, and once when play() starts, it evaluates its tracks at the
// current time. A track bound to nothing logs one line naming it and is skipped; a missing
// or bad file logs one line and leaves the director with no tracks. Setting the time
// jumps there: signal markers jumped over do not fire, the ones after it do.
class PlayableDirector : public Behaviour {
  VANTREL_TYPE(PlayableDirector, Behaviour)
 public:
  bool playOnAwake = true;
  DirectorWrapMode wrapMode = DirectorWrapMode::None;
  SceneEvent stopped;  // fired when it stops at its end or by stop()
  std::vector<TimelineTrack> tracks;
  Ref<TimelineAsset> playableAsset;
  std::vector<TimelineSignal> signals;

  // Binds every track of that stream name (compared exactly); false when there is none.
  bool setGenericBinding(const std::string& streamName, Component* target);
  // The binding of the first track of that stream name (null when none).
  Component* genericBinding(const std::string& streamName) const;

  double time() const { return time_; }
  void setTime(double t);  // clamped to 0..duration
  double duration() const { return duration_; }
  void setDuration(double d);
  PlayState state() const { return state_; }

  // Plays from the current time (from the start when it stands at the end).
  void play();
  // Pauses and goes back to the start.
  void stop();
  void pause();
  void resume();

  // Loads the asset and lays out its tracks (done by play() and on enable).
  void prepare();
  // Applies every track at the current time, firing the signals after `from`.
  void evaluate(double from);

  void onEnable() override;
  void update() override;

 private:
  bool prepared_ = false;
  const TimelineAsset* preparedAsset_ = nullptr;
  std::vector<int> clipIndex_;  // per track: the clip last started, -1 for none
  std::vector<bool> unboundLogged_;
  double time_ = 0;
  double duration_ = 0;
  PlayState state_ = PlayState::Paused;
};

}  // namespace vantrel
