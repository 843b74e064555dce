// Timeline files and the director playing them: what a damaged file is refused for, the
// bindings kept by stream name, activation and camera tracks, keyed transforms, and signal
// markers that fire once as the time passes them but not when a jump skips them.
#include <gtest/gtest.h>

#include <string>

#include "support/TestTypes.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/components/ComponentTestEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"

namespace vantrel {
namespace {

using components_test::QuietEngine;

TEST(TimelineAsset, RefusesDamagedFilesWithThePlaceOfTheFault) {
  struct Case {
    const char* text;
    const char* error;  // "" = accepted
  };
  // Each error names its place by index. For keys out of order it is the later one, so times 2
  // then 1 blame keys[1].
  const Case cases[] = {
      {R"({"duration": 2, "tracks": []})", ""},
      {R"({"duration": 2, "tracks": [)", "not a JSON object"},
      {R"([1, 2])", "not a JSON object"},
      {R"({"duration": "long"})", "timeline.duration: expected a number"},
      {R"({"duration": -1})", "timeline.duration: negative"},
      {R"({"tracks": [{"type": "Sound"}]})", "tracks[0].type: unknown track type \"Sound\""},
      {R"({"tracks": [{"type": "Animation", "clips": [{"start": 2, "end": 1}]}]})", "tracks[0].clips[0]: ends before it starts"},
      {R"({"tracks": [{"type": "Animation", "keys": [{"time": 2}, {"time": 1}]}]})", "tracks[0].keys[1]: keys out of time order"},
      {R"({"tracks": [{"type": "Animation", "keys": [{"time": 0, "position": [1, 2]}]}]})", "tracks[0].keys[0].position: expected [x, y, z]"},
      {R"({"tracks": [{"type": "Signal", "markers": {"time": 1}}]})", "tracks[0].markers: expected a list"},
  };
  for (const Case& c : cases) {
    TimelineAsset asset;
    // A marker value no case contains: if a refused parse had already stored its duration, the 7
    // would be gone.
    asset.duration = 7;
    std::string error;
    const bool ok = asset.parse(c.text, &error);
    EXPECT_EQ(ok, std::string(c.error).empty()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    if (!ok) {
      EXPECT_EQ(asset.duration, 7) << "a refused file changes nothing";
      EXPECT_TRUE(asset.tracks.empty());
    }
  }
}

// One four-second cutscene shared by the tests below: a truck moving between two keys, a crate
// shown from 1 to 2, a camera shot from 0 to 2, and a horn signal at 0 and 3.5. The counter horns
// tells how often the signal reached its listener.
struct Director : ::testing::Test {
  QuietEngine q;
  TimelineAsset asset;
  PlayableDirector* director = nullptr;
  GameObject* mover = nullptr;
  GameObject* prop = nullptr;
  VirtualCamera* shot = nullptr;
  int horns = 0;

  void SetUp() override {
    registerTestTypes();
    std::string error;
    ASSERT_TRUE(asset.parse(R"({"duration": 4, "tracks": [
      {"type": "Animation", "streamName": "Mover",
       "keys": [{"time": 1, "position": [0, 0, 0]}, {"time": 3, "position": [10, 0, 0], "rotation": [0, 90, 0]}]},
      {"type": "Activation", "streamName": "Prop", "clips": [{"start": 1, "end": 2}]},
      {"type": "Camera", "streamName": "Camera", "clips": [{"start": 0, "end": 2, "shot": "Close"}]},
      {"type": "Signal", "streamName": "Cues", "markers": [{"time": 0, "signal": "Horn"}, {"time": 3.5, "signal": "Horn"}]}
    ]})", &error)) << error;
    GameObject* host = q.engine.createObject("Cutscene");
    director = host->addComponent<PlayableDirector>();
    // Time starts only when a test calls play(), so frame counts can be turned into exact times.
    director->playOnAwake = false;
    mover = q.engine.createObject("Truck");
    prop = q.engine.createObject("Crate");
    shot = q.engine.createObject("Close Shot")->addComponent<VirtualCamera>();
    // The shot starts inactive, so seeing it active later proves the camera track switched it on.
    shot->gameObject().setActive(false);
    // The scene binds by stream name, in any order, plus the shot the camera clip names.
    director->tracks = {{"Close", shot}, {"Prop", &prop->transform()}, {"Mover", &mover->transform()},
                        {"Camera", &host->transform()}};
    // The marker's signal name, Horn, picks this entry; the stream name Cues plays no part in it.
    director->signals.push_back({"Horn", {}});
    director->signals[0].onSignal.addListener([this] { ++horns; });
    director->playableAsset = &asset;
  }
};

TEST_F(Director, LaysOutTracksKeepingBindingsAndPlaysThem) {
  director->play();
  // Four tracks come from the file, in its order, and the bound Close entry matches none of them,
  // which makes five.
  ASSERT_EQ(director->tracks.size(), 5u);
  EXPECT_EQ(director->tracks[0].streamName, "Mover");
  EXPECT_EQ(director->tracks[0].binding.get(), &mover->transform());
  EXPECT_EQ(director->tracks[1].binding.get(), &prop->transform());
  EXPECT_EQ(director->tracks[3].binding.get(), nullptr);  // the signal track needs none
  EXPECT_EQ(director->tracks[4].streamName, "Close");     // kept after the file's tracks
  EXPECT_DOUBLE_EQ(director->duration(), 4);
  EXPECT_EQ(horns, 1) << "the marker at 0 fires when playing from the start";
  EXPECT_FALSE(prop->activeSelf());
  EXPECT_TRUE(shot->gameObject().activeSelf());
  // The shot holds priority 50 while its clip runs and drops to 0 once the clip is over.
  EXPECT_EQ(shot->Priority, 50);

  // The truck's keys are at 1 and 3, so 1.5 is a quarter of the way: 0.25 * 10 = 2.5. The crate's
  // clip is running too.
  q.frames(30, 0.05f);  // t = 1.5
  EXPECT_TRUE(prop->activeSelf());
  EXPECT_NEAR(mover->transform().position().x, 2.5f, 1e-3f);
  // 42 frames of 0.05 in all, just past the end at 2 of both the crate's and the camera's clip.
  q.frames(12, 0.05f);  // t = 2.1
  EXPECT_FALSE(prop->activeSelf());
  EXPECT_FALSE(shot->gameObject().activeSelf());
  EXPECT_EQ(shot->Priority, 0);
  q.frames(20, 0.05f);  // t = 3.1: held at the last key
  EXPECT_NEAR(mover->transform().position().x, 10, 1e-3f);
  EXPECT_NEAR(mover->transform().eulerAngles().y, 90, 1e-2f);
  EXPECT_EQ(horns, 1);
  // This stretch crosses the marker at 3.5, which the check at 3.1 had not reached.
  q.frames(10, 0.05f);  // t = 3.6
  EXPECT_EQ(horns, 2);
  // 92 frames make 4.6, beyond the duration of 4: the director pauses by itself and no marker
  // fires again.
  q.frames(20, 0.05f);
  EXPECT_EQ(director->state(), PlayState::Paused);
  EXPECT_EQ(horns, 2);
}

TEST_F(Director, AJumpSkipsTheMarkersItPassesButNotThoseAfterIt) {
  director->play();
  // Jumps over the marker at 3.5. The ten frames then run past the end, so the one horn counted is
  // the marker at 0 from play().
  director->setTime(3.6);
  q.frames(10, 0.05f);
  EXPECT_EQ(horns, 1);
  // Stopping rewinds, so the next play() starts at 0 and fires the first marker again.
  director->stop();
  director->play();
  EXPECT_EQ(horns, 2);
  // Landing before the marker leaves it to be played: four frames go from 3.4 to 3.6 and cross
  // 3.5.
  director->setTime(3.4);
  q.frames(4, 0.05f);
  EXPECT_EQ(horns, 3);
}

}  // namespace
}  // namespace vantrel
