#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/services/Input.h"

namespace vantrel {

class Engine;

// How a recorded session began: what a replay must choose before its first frame.
struct SessionStart {
  std::string bundle = "missions";
  uint32_t seed = 0;
  bool device = false;  // the platform reported a device (touch emulation) rather than the editor
  int screenWidth = 1280;
  int screenHeight = 720;
  std::string firstScene;  // the scene the session loaded first
};

// Records a play session as a scenario that replays it frame by frame: the start (bundle,
// seed, platform, screen, every stored preference, the save file), then every input injected
// into the engine and the step of every frame as it happened, and at the end `expect` lines
// of the state that matters (open scene, progress keys, the player's or vehicle's position),
// so that a replay that drifts fails.
//
// Attach it after the start state is set up and before the first frame; call frame(dt) just
// before each engine frame. write() may be called any number of times: each writes the whole
// session so far.
class SessionRecorder {
 public:
  SessionRecorder(Engine& engine, SessionStart start);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  void frame(float dt);
  // A scenario command that changed the state outside the input (a headless session's click,
  // call, set, move or activate): written as it stands, in order with the input.
  void command(const std::string& line);
  // The window changed size: replays resize their screen at the same frame.
  void screen(int width, int height);
  // Writes the scenario to `file` (and the save file as it was at the start beside it, as
  // "<file>.save", when there was one). False, with *error set, when it cannot be written.
  bool write(const std::filesystem::path& file, std::string* error) const;
  int frameCount() const { return frames_; }

  // A recording's file name for a session stopped at `when` (seconds since the epoch):
  // "recording-YYYYMMDD-HHMMSS.scn" in local time.
  static std::string timestampedName(long long when);

 private:
  void onInput(const InputEvent& e);
  void flushRun();
  std::string closingExpectations() const;

  Engine& engine_;
  SessionStart start_;
  std::vector<std::string> header_;
  std::vector<char> saveFile_;  // the save file as it was at the start
  bool hadSaveFile_ = false;
  std::vector<std::string> body_;
  std::vector<std::string> pendingInput_;
  std::map<std::string, float> lastAxis_;  // the value each axis line last wrote
  bool wrotePointer_ = false;
  Vector2 lastPointer_;
  bool wroteAccel_ = false;
  Vector3 lastAccel_;
  float lastDt_ = -1;
  int run_ = 0;  // frames with the same step and no input, not yet written
  int frames_ = 0;
};

}  // namespace vantrel
