#pragma once
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRolloff.h"
#include "platform/scene/Component.h"

namespace vantrel {

// Plays a clip at a place in the scene. The state is the same with and without sound: a
// source plays its clip for the clip's length (in real time, divided by the pitch) or,
// looping, until stopped; one-shots count as playing for their own length. Only an
// enabled source on an active object plays; disabling it stops it. When the engine has an
// AudioOutput (a run with a window), the source is heard through it, and a clip's length is
// that of its sound file once played.
class AudioSource : public Behaviour {
  VANTREL_TYPE(AudioSource, Behaviour)
 public:
  Ref<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  // How a positioned source fades with distance to the listener (spatial blend above 0).
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float minDistance = 1;
  float maxDistance = 500;

  float volume() const { return volume_; }
  void setVolume(float v);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void setPitch(float p);  // clamped to -3..3
  float spatialBlend() const { return spatialBlend_; }
  void setSpatialBlend(float b);  // 0 heard the same everywhere .. 1 fully positioned; clamped

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  float time() const { return elapsed_; }  // seconds into the clip

  // Plays the clip from the start (nothing without a clip; a log line while disabled).
  void play();
  void stop();  // also ends one-shots
  void pause();
  void unPause();
  void playOneShot(const Ref<AudioClip>& oneShot);
  void playOneShot(const std::string& clipName);  // the clip asset of that name

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  bool canPlay(const char* what);
  float rate() const;
  float volume_ = 1;
  float pitch_ = 1;
  float spatialBlend_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  float elapsed_ = 0;
  float oneShotRemaining_ = 0;
};

}  // namespace vantrel
