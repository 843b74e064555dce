#pragma once
#include <memory>

#include "platform/runtime/Engine.h"

namespace vantrel {

class AudioClip;
class AudioSource;

// Sound through the machine's audio device (SDL2_mixer) for one engine. Only a run with a
// window opens it; headless runs never do, and their sources keep their state without sound.
//
// Every AudioSource of the engine reports here when it plays, stops or pauses. After the
// frame ticks each sound gets its level and pan: the source's volume times the listener
// volume, times the roll-off by distance to the listener (the scene's main camera) as far as
// the source's spatial blend positions it. Pitch changes the speed of the sound (a looping
// sound whose pitch changes restarts at the new speed).
class AudioOutput final : public EngineSubsystem {
 public:
  // Opens the default device for this engine (or returns the one already open). Without a
  // device — no audio driver, no card, device busy, or another engine holding it — it logs
  // one line, "Audio: no sound device (<reason>); playing silently", and returns null: the
  // game goes on in silence.
  static AudioOutput* open(Engine& engine);
  // The open output of this engine, or null.
  static AudioOutput* find(Engine& engine);
  // Stops every sound and releases the device.
  static void close(Engine& engine);

  ~AudioOutput() override;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Loads the clip's sound file — "sounds/<clip name>.ogg" or ".wav" from the bundle, else
  // from the shared content folder — and sets the clip's length to the sound's. A missing or
  // unreadable file gives one warning per clip name and false (the clip stays silent).
  bool load(AudioClip& clip);

  void play(AudioSource& source);  // the source's clip from the start; loops if it loops
  void playOneShot(AudioSource& source, AudioClip& clip);
  void stop(AudioSource& source);  // its clip and its one-shots
  void pause(AudioSource& source, bool paused);

  // How many sounds the device is playing now.
  int playingVoices() const;

  void afterUpdate() override;

 private:
  explicit AudioOutput(Engine& engine);
  struct Impl;
  struct Listener;
  Listener listener() const;
  void start(AudioSource& source, AudioClip& clip, bool oneShot);
  void setLevel(int channel, const Listener& listener);
  Engine& engine_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vantrel
