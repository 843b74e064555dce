#pragma once
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/TypeMacros.h"

namespace vantrel {

class Engine;

// What a track of a timeline drives:
// - Animation: the bound Animator (or any component: its transform) plays each clip's
//   `state` when the clip begins, and its transform follows the track's keys (position and
//   Euler rotation, linear between keys, held before the first and after the last);
// - Activation: the bound component's object is active while a clip covers the time and
//   inactive outside every clip;
// - Camera: while a clip runs, the virtual camera bound under the clip's `shot` stream name
//   is switched on at priority 50 above the bound camera brain's other cameras, and off
//   (priority 0) outside its clips;
// - Signal: each marker calls the director's signal of the same name when the time passes it.
enum class TimelineTrackType { Animation = 0, Activation = 1, Camera = 2, Signal = 3 };

struct TimelineClip {
  VANTREL_RECORD(TimelineClip)
  float start = 0;
  float end = 0;
  std::string state;  // animation clips: the state to play
  std::string shot;   // camera clips: the stream name of the virtual camera to show
};

struct TimelineKey {
  VANTREL_RECORD(TimelineKey)
  float time = 0;
  Vector3 position;
  Vector3 rotation;  // Euler degrees
};

struct TimelineMarker {
  VANTREL_RECORD(TimelineMarker)
  float time = 0;
  std::string signal;
};

struct TimelineTrackAsset {
  VANTREL_RECORD(TimelineTrackAsset)
  TimelineTrackType type = TimelineTrackType::Animation;
  std::string streamName;
  std::vector<TimelineClip> clips;
  std::vector<TimelineKey> keys;
  std::vector<TimelineMarker> markers;
};

// A timeline: its length and its tracks, read once from "timelines/<name>.json" in the
// bundle (or the shared content folder) when a director first needs it. A missing or bad
// file gives one error line naming the file and what is wrong, and leaves the timeline
// empty (no tracks, length 0).
class TimelineAsset final : public Asset {
  VANTREL_TYPE(TimelineAsset, Asset)
 public:
  float duration = 0;
  std::vector<TimelineTrackAsset> tracks;

  // Reads the file on first use; true when the timeline has loaded.
  bool ensureLoaded(Engine& engine);
  bool loaded() const { return loaded_; }
  // Reads a timeline from JSON text; false with *error set when it is not a timeline.
  bool parse(const std::string& text, std::string* error);

 private:
  bool tried_ = false;
  bool loaded_ = false;
};

}  // namespace vantrel
