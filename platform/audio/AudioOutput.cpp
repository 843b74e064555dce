#include "platform/audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRolloff.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/audio/SoundFiles.h"
#include "platform/content/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kVoices = 32;
constexpr int kPitchSteps = 20;  // pitched copies of a sound are made in steps of 1/20

// The mixer is one per process: the engine that opened it owns it until it closes.
const AudioOutput* s_deviceOwner = nullptr;

// ALSA's library prints its own lines on stderr while SDL probes for a card that is not
// there; the one line in the debug log says it all, so its printer is silenced (when SDL
// will use ALSA at all: the library is looked up, never required).
#ifdef __EMSCRIPTEN__
void quietAlsa() {}  // the browser's sound has no ALSA and no shared libraries
#else
void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  static void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&ignoreAlsa);
}
#endif

// The mixer's functions; loaded by the time an output exists (see AudioOutput::open).
const MixerLibrary& mixer() { return *mixerLibrary(nullptr); }

int pitchKey(float pitch) { return static_cast<int>(std::lround(std::fabs(pitch) * kPitchSteps)); }

// A decoded sound at the device's format (16-bit stereo), at its own speed or a pitched copy.
struct Sound {
  Mix_Chunk* chunk = nullptr;       // the decoded file (owned)
  std::map<int, Mix_Chunk*> pitched;  // copies at other speeds, over `samples`
  std::map<int, std::vector<Sint16>> samples;
  float seconds = 0;
};

// Linear resampling of 16-bit stereo frames: `rate` 2 plays twice as fast.
std::vector<Sint16> resample(const Mix_Chunk& chunk, float rate) {
  const auto* in = reinterpret_cast<const Sint16*>(chunk.abuf);
  size_t frames = chunk.alen / (sizeof(Sint16) * kChannels);
  size_t outFrames = static_cast<size_t>(static_cast<double>(frames) / rate);
  std::vector<Sint16> out(outFrames * kChannels);
  for (size_t i = 0; i < outFrames; ++i) {
    double at = static_cast<double>(i) * rate;
    size_t a = std::min(static_cast<size_t>(at), frames - 1);
    size_t b = std::min(a + 1, frames - 1);
    double t = at - static_cast<double>(a);
    for (int c = 0; c < kChannels; ++c)
      out[i * kChannels + c] =
          static_cast<Sint16>(in[a * kChannels + c] * (1 - t) + in[b * kChannels + c] * t);
  }
  return out;
}

}  // namespace

struct AudioOutput::Impl {
  struct Voice {
    Ref<AudioSource> source;
    std::string clip;
    bool oneShot = false;
    int pitch = kPitchSteps;
    int volume = -1;  // last level and pan handed to the mixer
    int left = -1, right = -1;
  };

  std::map<std::string, Sound, std::less<>> sounds;
  std::set<std::string, std::less<>> missing;
  std::vector<Voice> voices = std::vector<Voice>(kVoices);

  ~Impl() {
    mixer().HaltChannel(-1);
    for (auto& [name, sound] : sounds) {
      for (auto& [key, chunk] : sound.pitched) mixer().FreeChunk(chunk);
      mixer().FreeChunk(sound.chunk);
    }
  }

  void halt(int ch) {
    mixer().HaltChannel(ch);
    voices[ch] = Voice{};
  }

  int freeChannel() const {
    for (int ch = 0; ch < kVoices; ++ch)
      if (!voices[ch].source && !mixer().Playing(ch)) return ch;
    return -1;
  }

  // The chunk to play for the sound at that pitch step; null for pitch 0.
  Mix_Chunk* chunkAt(Sound& sound, int key) {
    if (key == kPitchSteps) return sound.chunk;
    if (key <= 0) return nullptr;
    if (auto it = sound.pitched.find(key); it != sound.pitched.end()) return it->second;
    auto& data = sound.samples[key] = resample(*sound.chunk, static_cast<float>(key) / kPitchSteps);
    if (data.empty()) return nullptr;
    Mix_Chunk* chunk = mixer().QuickLoad_RAW(reinterpret_cast<Uint8*>(data.data()),
                                         static_cast<Uint32>(data.size() * sizeof(Sint16)));
    if (chunk) sound.pitched[key] = chunk;
    return chunk;
  }
};

// Where the sounds are heard from: the main camera, or (without one) everything centred.
struct AudioOutput::Listener {
  bool placed = false;
  Vector3 position;
  Vector3 right = Vector3::right();
  float volume = 1;
};

AudioOutput* AudioOutput::open(Engine& engine) {
  if (auto* open = find(engine)) return open;
  auto silent = [&](const std::string& why) -> AudioOutput* {
    engine.log().log("Audio: no sound device (" + why + "); playing silently");
    return nullptr;
  };
  if (s_deviceOwner) return silent("in use by another engine");
  std::string missing;
  if (!mixerLibrary(&missing)) return silent(missing);
  quietAlsa();
  if (mixer().InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(mixer().GetError());
  mixer().Init(MIX_INIT_OGG);
  if (mixer().OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024) != 0) {
    std::string why = mixer().GetError();
    mixer().Quit();
    mixer().QuitSubSystem(SDL_INIT_AUDIO);
    return silent(why);
  }
  mixer().AllocateChannels(kVoices);
  auto output = std::unique_ptr<AudioOutput>(new AudioOutput(engine));
  return &engine.services().own(std::move(output));
}

AudioOutput* AudioOutput::find(Engine& engine) { return engine.services().owned<AudioOutput>(); }

void AudioOutput::close(Engine& engine) { engine.services().release<AudioOutput>(); }

AudioOutput::AudioOutput(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  s_deviceOwner = this;
  engine_.addSubsystem(this);
}

AudioOutput::~AudioOutput() {
  engine_.removeSubsystem(this);
  impl_.reset();
  mixer().CloseAudio();
  mixer().Quit();
  mixer().QuitSubSystem(SDL_INIT_AUDIO);
  s_deviceOwner = nullptr;
}

bool AudioOutput::load(AudioClip& clip) {
  const std::string& name = clip.name();
  if (auto it = impl_->sounds.find(name); it != impl_->sounds.end()) {
    clip.length = it->second.seconds;
    return true;
  }
  if (impl_->missing.count(name)) return false;
  SceneManager& scenes = engine_.scenes();
  std::filesystem::path file = findSoundFile(scenes.bundleDir(), scenes.contentRoot(), name);
  Mix_Chunk* chunk = file.empty() ? nullptr : mixer().LoadWAV(file.c_str());
  if (!chunk || chunk->alen == 0) {
    if (chunk) mixer().FreeChunk(chunk);
    impl_->missing.insert(name);
    engine_.log().warning(file.empty() ? "Audio: no sound file for clip '" + name + "'; it stays silent"
                                       : "Audio: cannot read " + file.string() + ": " + mixer().GetError());
    return false;
  }
  Sound sound;
  sound.chunk = chunk;
  sound.seconds = static_cast<float>(chunk->alen) / (sizeof(Sint16) * kChannels * kRate);
  clip.length = sound.seconds;
  impl_->sounds.emplace(name, std::move(sound));
  return true;
}

void AudioOutput::play(AudioSource& source) {
  for (int ch = 0; ch < kVoices; ++ch)
    if (impl_->voices[ch].source == &source && !impl_->voices[ch].oneShot) impl_->halt(ch);
  AudioClip* clip = source.clip.get();
  if (!clip || !load(*clip)) return;
  start(source, *clip, false);
}

void AudioOutput::start(AudioSource& source, AudioClip& clip, bool oneShot) {
  int key = pitchKey(source.pitch());
  Mix_Chunk* chunk = impl_->chunkAt(impl_->sounds.at(clip.name()), key);
  int ch = impl_->freeChannel();
  if (!chunk || ch < 0) return;  // pitch 0 is silent; with every voice busy the sound is dropped
  impl_->voices[ch] = Impl::Voice{&source, clip.name(), oneShot, key};
  setLevel(ch, listener());  // before the sound is heard
  if (mixer().PlayChannel(ch, chunk, !oneShot && source.loop ? -1 : 0) < 0) impl_->voices[ch] = Impl::Voice{};
}

void AudioOutput::playOneShot(AudioSource& source, AudioClip& clip) {
  if (load(clip)) start(source, clip, true);
}

void AudioOutput::stop(AudioSource& source) {
  for (int ch = 0; ch < kVoices; ++ch)
    if (impl_->voices[ch].source == &source) impl_->halt(ch);
}

void AudioOutput::pause(AudioSource& source, bool paused) {
  for (int ch = 0; ch < kVoices; ++ch) {
    const auto& v = impl_->voices[ch];
    if (v.source != &source || v.oneShot) continue;
    if (paused) mixer().Pause(ch);
    else mixer().Resume(ch);
  }
}

int AudioOutput::playingVoices() const {
  int n = 0;
  for (int ch = 0; ch < kVoices; ++ch)
    if (impl_->voices[ch].source && mixer().Playing(ch) && !mixer().Paused(ch)) ++n;
  return n;
}

AudioOutput::Listener AudioOutput::listener() const {
  Listener l;
  l.volume = std::clamp(engine_.audio().listenerVolume, 0.0f, 1.0f);
  if (Camera* cam = Camera::main(engine_)) {
    Transform& t = cam->gameObject().transform();
    l.placed = true;
    l.position = t.position();
    l.right = t.right();
  }
  return l;
}

void AudioOutput::setLevel(int ch, const Listener& l) {
  Impl::Voice& v = impl_->voices[ch];
  AudioSource& s = *v.source;
  SpatialMix mix;
  if (l.placed)
    mix = spatialMix(s.spatialBlend(), s.rolloffMode, s.minDistance, s.maxDistance,
                     s.gameObject().transform().position(), l.position, l.right);
  float gain = s.mute ? 0.0f : s.volume() * l.volume * mix.gain;
  int volume = static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  int left = static_cast<int>(std::lround(255 * std::min(1.0f, 1 - mix.pan)));
  int right = static_cast<int>(std::lround(255 * std::min(1.0f, 1 + mix.pan)));
  if (volume != v.volume) mixer().Volume(ch, v.volume = volume);
  if (left != v.left || right != v.right) {
    v.left = left;
    v.right = right;
    mixer().SetPanning(ch, static_cast<Uint8>(left), static_cast<Uint8>(right));
  }
}

void AudioOutput::afterUpdate() {
  Listener l = listener();
  for (int ch = 0; ch < kVoices; ++ch) {
    Impl::Voice& v = impl_->voices[ch];
    if (!v.source) {
      if (!v.clip.empty()) impl_->halt(ch);  // its source is gone
      continue;
    }
    AudioSource& s = *v.source;
    bool mainVoice = !v.oneShot;
    if (!mixer().Playing(ch) || !s.isActiveAndEnabled() || (mainVoice && !s.isPlaying() && !s.isPaused())) {
      impl_->halt(ch);
      continue;
    }
    int key = pitchKey(s.pitch());
    if (mainVoice && s.loop && key != v.pitch) {
      // A new speed for a looping sound: go on with the copy at that speed.
      Mix_Chunk* chunk = impl_->chunkAt(impl_->sounds.at(v.clip), key);
      if (!chunk) {
        impl_->halt(ch);
        continue;
      }
      mixer().PlayChannel(ch, chunk, -1);
      v.pitch = key;
    }
    setLevel(ch, l);
  }
}

}  // namespace vantrel
