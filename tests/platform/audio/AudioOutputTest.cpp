// Sound: roll-off by distance, where clip files are found, and the output on SDL's dummy
// device (which plays into nothing) and without any device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioRolloff.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundFiles.h"
#include "platform/components/ComponentTestEngine.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {
namespace {

using components_test::TempFolder;

TEST(AudioRolloffTest, GainByDistance) {
  struct Case {
    AudioRolloffMode mode;
    float distance, minDistance, maxDistance, gain;
  };
  const Case cases[] = {
      {AudioRolloffMode::Logarithmic, 0.5f, 1, 500, 1},        // inside the full-level sphere
      {AudioRolloffMode::Logarithmic, 4, 1, 500, 0.25f},       // min / distance
      {AudioRolloffMode::Logarithmic, 10, 2, 500, 0.2f},
      {AudioRolloffMode::Logarithmic, 1000, 1, 500, 0.002f},   // held at the level of maxDistance
      {AudioRolloffMode::Linear, 1, 1, 11, 1},
      {AudioRolloffMode::Linear, 6, 1, 11, 0.5f},
      {AudioRolloffMode::Linear, 11, 1, 11, 0},
      {AudioRolloffMode::Linear, 50, 1, 11, 0},
      {AudioRolloffMode::Linear, 5, 10, 3, 1},                 // maxDistance below min: min wins
      {AudioRolloffMode::Linear, 12, 10, 3, 0},
      {AudioRolloffMode::Logarithmic, 0, 0, 500, 1},           // no min distance: no division by 0
  };
  for (const Case& c : cases)
    EXPECT_NEAR(rolloffGain(c.mode, c.distance, c.minDistance, c.maxDistance), c.gain, 1e-5f)
        << "mode " << static_cast<int>(c.mode) << " at " << c.distance;
}

TEST(AudioRolloffTest, SpatialBlendMixesLevelAndPan) {
  Vector3 listener{0, 0, 0}, right{1, 0, 0};
  Vector3 toTheRight{4, 0, 0}, ahead{0, 0, 4}, toTheLeft{-4, 0, 0};
  auto mix = [&](float blend, Vector3 at) {
    return spatialMix(blend, AudioRolloffMode::Logarithmic, 1, 500, at, listener, right);
  };
  EXPECT_FLOAT_EQ(mix(0, toTheRight).gain, 1);  // 2D: heard the same everywhere
  EXPECT_FLOAT_EQ(mix(0, toTheRight).pan, 0);
  EXPECT_FLOAT_EQ(mix(1, toTheRight).gain, 0.25f);
  EXPECT_FLOAT_EQ(mix(1, toTheRight).pan, 1);
  EXPECT_FLOAT_EQ(mix(1, toTheLeft).pan, -1);
  EXPECT_FLOAT_EQ(mix(1, ahead).pan, 0);
  EXPECT_FLOAT_EQ(mix(0.5f, toTheRight).gain, 0.625f);
  EXPECT_FLOAT_EQ(mix(0.5f, toTheRight).pan, 0.5f);
  EXPECT_FLOAT_EQ(mix(1, listener).gain, 1);  // on top of the listener: full and centred
  EXPECT_FLOAT_EQ(mix(1, listener).pan, 0);
}

TEST(SoundFilesTest, BundleFirstThenSharedFolderAndNoEscapes) {
  TempFolder dir;
  auto bundle = dir.path / "missions", root = dir.path;
  std::filesystem::create_directories(bundle / "sounds");
  std::filesystem::create_directories(root / "sounds");
  for (auto file : {bundle / "sounds/Horn.ogg", root / "sounds/Horn.wav", root / "sounds/Siren.wav",
                    root / "sounds/Only.txt", dir.path / "Secret.ogg"})
    std::ofstream(file) << "x";
  std::filesystem::create_directories(root / "sounds/Folder.ogg");

  EXPECT_EQ(findSoundFile(bundle, root, "Horn"), bundle / "sounds/Horn.ogg");
  EXPECT_EQ(findSoundFile(bundle, root, "Siren"), root / "sounds/Siren.wav");
  for (const char* name : {"Missing", "Only", "Folder", "", "../Secret", "..", "a/b", "sounds\\Siren"})
    EXPECT_TRUE(findSoundFile(bundle, root, name).empty()) << "'" << name << "'";
}

// An engine on the real content folder, its sound through the audio driver named.
struct SoundEngine {
  TempFolder dir;
  Engine engine;
  explicit SoundEngine(const char* driver) : engine(config()) { ::setenv("SDL_AUDIODRIVER", driver, 1); }
  EngineConfig config() const {
    EngineConfig c;
    c.dataDir = dir.path / "data";
    c.contentRoot = VANTREL_CONTENT_DIR;
    c.echoLog = false;
    return c;
  }
  AudioSource* source(const std::string& clip) {
    auto* s = engine.createObject("Speaker")->addComponent<AudioSource>();
    s->clip = static_cast<AudioClip*>(engine.assets().get(typeOf<AudioClip>(), clip));
    return s;
  }
  size_t audioLines() {
    size_t n = 0;
    for (auto& line : engine.log().lines())
      if (line.find("Audio:") != std::string::npos) ++n;
    return n;
  }
};

TEST(AudioOutputTest, WithoutADeviceTheGamePlaysSilentlyWithOneLogLine) {
  SoundEngine e("vantrel-no-such-driver");
  EXPECT_EQ(AudioOutput::open(e.engine), nullptr);
  ASSERT_EQ(e.engine.log().lines().size(), 1u);
  EXPECT_EQ(e.engine.log().lines()[0].rfind("Audio: no sound device (", 0), 0u) << e.engine.log().lines()[0];
  EXPECT_EQ(AudioOutput::find(e.engine), nullptr);
  // The sources keep their state as in any headless run.
  AudioSource* s = e.source("Engine");
  s->loop = true;
  s->play();
  e.engine.frame(0.5f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(e.audioLines(), 1u);
}

TEST(AudioOutputTest, ClipsLoadFromTheSoundsFolderAndMissingOnesWarnOnce) {
  SoundEngine e("dummy");
  AudioOutput* out = AudioOutput::open(e.engine);
  if (!out) GTEST_SKIP() << "SDL has no dummy audio driver here";
  EXPECT_EQ(AudioOutput::open(e.engine), out);
  EXPECT_EQ(e.audioLines(), 0u);

  AudioSource* hum = e.source("Engine");
  hum->loop = true;
  hum->play();
  EXPECT_EQ(out->playingVoices(), 1);
  EXPECT_NEAR(hum->clip->length, 2.0f, 0.01f);  // the length of the file, not the default
  hum->pause();
  EXPECT_EQ(out->playingVoices(), 0);
  hum->unPause();
  hum->setPitch(1.5f);  // a looping sound goes on at the new speed
  e.engine.frame(1.0f / 60);
  EXPECT_EQ(out->playingVoices(), 1);
  hum->playOneShot("Click");
  EXPECT_EQ(out->playingVoices(), 2);
  hum->stop();
  EXPECT_EQ(out->playingVoices(), 0);

  // A clip with no file: one warning however often it plays, silence, the state as headless.
  AudioSource* horn = e.source("Horn");
  horn->play();
  horn->play();
  horn->playOneShot("Horn");
  EXPECT_EQ(out->playingVoices(), 0);
  EXPECT_TRUE(horn->isPlaying());
  EXPECT_EQ(e.engine.log().count("Warning: Audio: no sound file for clip 'Horn'; it stays silent"), 1u);
  EXPECT_EQ(e.audioLines(), 1u);

  // A destroyed source falls silent at the end of the frame.
  AudioSource* step = e.source("Footstep1");
  step->loop = true;
  step->play();
  EXPECT_EQ(out->playingVoices(), 1);
  e.engine.destroy(&step->gameObject());
  e.engine.frame(1.0f / 60);
  e.engine.frame(1.0f / 60);
  EXPECT_EQ(out->playingVoices(), 0);
  AudioOutput::close(e.engine);
  EXPECT_EQ(AudioOutput::find(e.engine), nullptr);
}

}  // namespace
}  // namespace vantrel
