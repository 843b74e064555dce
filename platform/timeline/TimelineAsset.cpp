/*
 * Loads a timeline's duration and tracks from a JSON file named after the asset, and registers the
 * timeline types with reflection. ensureLoaded() finds the file and hands its text to parse(),
 * which reads it through small helpers that each take a key and the place being read. A helper
 * meets a wrong type by throwing Bad, and parse() turns that into an error message. The asset's
 * own fields change only after the whole text has been accepted.
 */
#include "platform/timeline/TimelineAsset.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/assets/AssetName.h"
#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(TimelineAsset)

void TimelineClip::reflect(TypeBuilder<TimelineClip>& t) {
  // Registration does not feed parse(), which reads its JSON keys by hand, so a new field has to
  // be added in both places.
  t.field("start", &TimelineClip::start);
  t.field("end", &TimelineClip::end);
  t.field("state", &TimelineClip::state);
  t.field("shot", &TimelineClip::shot);
}

void TimelineKey::reflect(TypeBuilder<TimelineKey>& t) {
  t.field("time", &TimelineKey::time);
  t.field("position", &TimelineKey::position);
  t.field("rotation", &TimelineKey::rotation);
}

void TimelineMarker::reflect(TypeBuilder<TimelineMarker>& t) {
  t.field("time", &TimelineMarker::time);
  t.field("signal", &TimelineMarker::signal);
}

void TimelineTrackAsset::reflect(TypeBuilder<TimelineTrackAsset>& t) {
  // trackType() below matches the same four names when a file is parsed, so a new track type has
  // to be added there as well.
  t.enumType<TimelineTrackType>("TimelineTrackType",
                                {{"Animation", 0}, {"Activation", 1}, {"Camera", 2}, {"Signal", 3}});
  t.field("type", &TimelineTrackAsset::type);
  t.field("streamName", &TimelineTrackAsset::streamName);
  t.field("clips", &TimelineTrackAsset::clips);
  t.field("keys", &TimelineTrackAsset::keys);
  t.field("markers", &TimelineTrackAsset::markers);
}

void TimelineAsset::reflect(TypeBuilder<TimelineAsset>& t) {
  t.field("duration", &TimelineAsset::duration);
  t.field("tracks", &TimelineAsset::tracks);
}

namespace {

using json = nlohmann::json;

// A structural fault in a timeline file, with the place it was found.
struct Bad {
  // Starts with the path to the value, as in "tracks[2].clips[0].start: expected a number".
  std::string what;
};

// Only an absent key gives the fallback; a key that is present with null or a string throws.
float number(const json& j, const char* key, const std::string& where, float fallback = 0) {
  if (!j.contains(key)) return fallback;
  const json& v = j.at(key);
  if (!v.is_number()) throw Bad{where + "." + key + ": expected a number"};
  return v.get<float>();
}

std::string text(const json& j, const char* key, const std::string& where) {
  if (!j.contains(key)) return {};
  const json& v = j.at(key);
  if (!v.is_string()) throw Bad{where + "." + key + ": expected a string"};
  return v.get<std::string>();
}

// An absent key gives a default Vector3, but a present one must hold exactly three numbers.
Vector3 vec(const json& j, const char* key, const std::string& where) {
  if (!j.contains(key)) return {};
  const json& v = j.at(key);
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    throw Bad{where + "." + key + ": expected [x, y, z]"};
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Returns a reference into j, so the parsed document must outlive it. The empty list is static
// because a reference to a local one would dangle.
const json& list(const json& j, const char* key, const std::string& where) {
  static const json empty = json::array();
  if (!j.contains(key)) return empty;
  const json& v = j.at(key);
  if (!v.is_array()) throw Bad{where + "." + key + ": expected a list"};
  return v;
}

TimelineTrackType trackType(const std::string& s, const std::string& where) {
  if (s == "Animation") return TimelineTrackType::Animation;
  if (s == "Activation") return TimelineTrackType::Activation;
  if (s == "Camera") return TimelineTrackType::Camera;
  if (s == "Signal") return TimelineTrackType::Signal;
  // A track with no "type" ends here too, since text() returns an empty string for it, so the key
  // is in effect required.
  throw Bad{where + ".type: unknown track type \"" + s + "\""};
}

}  // namespace

// error must not be null: it is written on every failure and left alone on success.
bool TimelineAsset::parse(const std::string& source, std::string* error) {
  // With exceptions switched off, malformed JSON comes back as a discarded value, which the next
  // check catches together with a root that is not an object.
  json root = json::parse(source, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    *error = "not a JSON object";
    return false;
  }
  try {
    float length = number(root, "duration", "timeline");
    if (length < 0) throw Bad{"timeline.duration: negative"};
    // Tracks are built here rather than in the member, so a fault in a late track leaves the asset
    // as it was.
    std::vector<TimelineTrackAsset> read;
    const json& ts = list(root, "tracks", "timeline");
    for (size_t i = 0; i < ts.size(); ++i) {
      const std::string where = "tracks[" + std::to_string(i) + "]";
      const json& tj = ts[i];
      if (!tj.is_object()) throw Bad{where + ": expected an object"};
      TimelineTrackAsset track;
      track.type = trackType(text(tj, "type", where), where);
      track.streamName = text(tj, "streamName", where);
      const json& cs = list(tj, "clips", where);
      for (size_t c = 0; c < cs.size(); ++c) {
        const std::string cw = where + ".clips[" + std::to_string(c) + "]";
        if (!cs[c].is_object()) throw Bad{cw + ": expected an object"};
        TimelineClip clip{number(cs[c], "start", cw), number(cs[c], "end", cw), text(cs[c], "state", cw),
                          text(cs[c], "shot", cw)};
        // A clip may have zero length. Since a missing "end" reads as 0, a clip with only "start":
        // 2 is rejected here.
        if (clip.end < clip.start) throw Bad{cw + ": ends before it starts"};
        track.clips.push_back(std::move(clip));
      }
      const json& ks = list(tj, "keys", where);
      for (size_t k = 0; k < ks.size(); ++k) {
        const std::string kw = where + ".keys[" + std::to_string(k) + "]";
        if (!ks[k].is_object()) throw Bad{kw + ": expected an object"};
        TimelineKey key{number(ks[k], "time", kw), vec(ks[k], "position", kw), vec(ks[k], "rotation", kw)};
        // Equal times are allowed: 0, 1, 1, 3 passes, while 0, 2, 1 fails at keys[2].
        if (!track.keys.empty() && key.time < track.keys.back().time) throw Bad{kw + ": keys out of time order"};
        track.keys.push_back(key);
      }
      const json& ms = list(tj, "markers", where);
      for (size_t m = 0; m < ms.size(); ++m) {
        const std::string mw = where + ".markers[" + std::to_string(m) + "]";
        if (!ms[m].is_object()) throw Bad{mw + ": expected an object"};
        track.markers.push_back({number(ms[m], "time", mw), text(ms[m], "signal", mw)});
      }
      read.push_back(std::move(track));
    }
    // Past this point nothing throws Bad, so duration and tracks change together.
    duration = length;
    tracks = std::move(read);
  } catch (const Bad& bad) {
    *error = bad.what;
    return false;
  }
  return true;
}

// Tries once per asset. tried_ is set before any work, so a failure is logged a single time and
// later calls return false without touching the disk.
bool TimelineAsset::ensureLoaded(Engine& engine) {
  if (tried_) return loaded_;
  tried_ = true;
  const std::string& n = name();
  auto fail = [&](const std::string& what) {
    engine.log().error("TimelineAsset '" + n + "': " + what);
    return false;
  };
  // The name becomes part of a path below, so it is checked before any path is built.
  if (!isAssetFileName(n))
    return fail("not a timeline name");
  SceneManager& scenes = engine.scenes();
  // The bundle's file wins over the one in the content root. Only a missing file moves on to the
  // second place; one that is found but does not parse ends the search with an error.
  for (const auto& file : {scenes.bundleDir() / "timelines" / (n + ".json"), scenes.contentRoot() / "timelines" / (n + ".json")}) {
    std::error_code ec;
    // The error_code overload makes a failed lookup count as no file instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string why;
    if (!parse(buffer.str(), &why)) return fail(file.string() + ": " + why);
    loaded_ = true;
    return true;
  }
  return fail("no file timelines/" + n + ".json");
}

}  // namespace vantrel
