/*
 * Tracks playback with the source's own counters, which update() moves on by real frame time, so
 * the state advances without a sound device. Each play, stop or pause changes these counters and
 * is also passed to the engine's AudioOutput when there is one. The main clip and the one-shots
 * are timed apart: the clip by position, the one-shots by the time they have left.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioOutput.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(AudioSource)

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip);
  t.property<float>("volume", [](const AudioSource& a) { return a.volume(); },
                    [](AudioSource& a, float v) { a.setVolume(v); });
  t.property<float>("pitch", [](const AudioSource& a) { return a.pitch(); },
                    [](AudioSource& a, float v) { a.setPitch(v); });
  t.field("loop", &AudioSource::loop);
  t.property<float>("spatialBlend", [](const AudioSource& a) { return a.spatialBlend(); },
                    [](AudioSource& a, float v) { a.setSpatialBlend(v); });
  t.field("playOnAwake", &AudioSource::playOnAwake);
  t.field("mute", &AudioSource::mute);
  t.enumType<AudioRolloffMode>("AudioRolloffMode", {{"Logarithmic", 0}, {"Linear", 1}});
  t.field("rolloffMode", &AudioSource::rolloffMode);
  t.field("minDistance", &AudioSource::minDistance);
  t.field("maxDistance", &AudioSource::maxDistance);
  t.readOnly<bool>("isPlaying", [](const AudioSource& a) { return a.isPlaying(); });
  t.readOnly<float>("time", [](const AudioSource& a) { return a.time(); });
  t.op("Play", &AudioSource::play);
  t.op("Stop", &AudioSource::stop);
  t.op("Pause", &AudioSource::pause);
  t.op("UnPause", &AudioSource::unPause);
  t.op("PlayOneShot", static_cast<void (AudioSource::*)(const Ref<AudioClip>&)>(&AudioSource::playOneShot));
  t.op("PlayOneShot", static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::playOneShot));
}

void AudioSource::setVolume(float v) { volume_ = mathf::clamp01(v); }
void AudioSource::setPitch(float p) { pitch_ = mathf::clamp(p, -3.0f, 3.0f); }
void AudioSource::setSpatialBlend(float b) { spatialBlend_ = mathf::clamp01(b); }

// A paused source reports false here unless a one-shot is still running.
bool AudioSource::isPlaying() const { return playing_ || oneShotRemaining_ > 0; }

// A negative pitch advances the clip forwards, at the same speed as the positive one.
float AudioSource::rate() const { return std::fabs(pitch_); }

bool AudioSource::canPlay(const char* what) {
  if (isActiveAndEnabled()) return true;
  engine().log().log(std::string("AudioSource on '") + name() + "': " + what + " ignored while disabled or inactive");
  return false;
}

void AudioSource::play() {
  if (!clip || !canPlay("Play")) return;
  playing_ = true;
  paused_ = false;
  elapsed_ = 0;
  // The output may set the clip's length from its sound file here, and update() reads that length
  // afterwards.
  if (auto* out = AudioOutput::find(engine())) out->play(*this);
}

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
  elapsed_ = 0;
  oneShotRemaining_ = 0;
  if (auto* out = AudioOutput::find(engine())) out->stop(*this);
}

void AudioSource::pause() {
  // One-shots are not paused: their timer runs on, and a source with nothing but one-shots returns
  // here.
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
  if (auto* out = AudioOutput::find(engine())) out->pause(*this, true);
}

void AudioSource::unPause() {
  if (!paused_ || !canPlay("UnPause")) return;
  paused_ = false;
  playing_ = true;
  if (auto* out = AudioOutput::find(engine())) out->pause(*this, false);
}

void AudioSource::playOneShot(const Ref<AudioClip>& oneShot) {
  if (!oneShot || !canPlay("PlayOneShot")) return;
  // This has to come before the length is read, because loading the sound can change it.
  if (auto* out = AudioOutput::find(engine())) out->playOneShot(*this, *oneShot);
  // A 3 second clip at pitch 1.5 counts for 2 seconds. Pitch 0 takes the plain length, which
  // avoids a division by zero.
  float length = rate() > 0 ? oneShot->length / rate() : oneShot->length;
  // Overlapping one-shots share one timer that keeps the longest: with 2 seconds left, a new one
  // of 0.5 changes nothing.
  oneShotRemaining_ = std::max(oneShotRemaining_, length);
}

void AudioSource::playOneShot(const std::string& clipName) {
  playOneShot(Ref<AudioClip>(static_cast<AudioClip*>(engine().assets().get(typeOf<AudioClip>(), clipName))));
}

// Runs on every enable, so a source that is switched off and on starts its clip again from the
// beginning.
void AudioSource::onEnable() {
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

// Sound runs on real time: a time scale of 0 does not hold it.
void AudioSource::update() {
  float dt = engine().time().unscaledDeltaTime;
  // Pitch was already divided out when the one-shot started, so plain time is subtracted and later
  // pitch changes do not affect it.
  if (oneShotRemaining_ > 0) oneShotRemaining_ = std::max(0.0f, oneShotRemaining_ - dt);
  if (!playing_) return;
  elapsed_ += dt * rate();
  // A clip removed during play counts as length 0, which ends playback on this update even for a
  // looping source.
  float length = clip ? clip->length : 0;
  if (elapsed_ < length) return;
  if (loop && length > 0) {
    // The remainder keeps the loop in time: 2.1 seconds into a 2 second clip goes on at 0.1, and a
    // long frame may skip several rounds.
    elapsed_ = std::fmod(elapsed_, length);
  } else {
    playing_ = false;
    elapsed_ = 0;
  }
}

}  // namespace vantrel
