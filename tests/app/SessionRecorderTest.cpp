/*
 * Records play on an Engine, writes it as a scenario file and replays that file through
 * ScenarioRunner to see whether it ends in the same state. Input is injected first, then
 * recorder.frame and engine.frame run with the same step, so the recorder sees the input that the
 * engine is about to use. The expect lines in the file are what makes a replay pass or fail.
 * Further tests read the written text for the save file, for repeated values and for the order of
 * commands.
 */
#include "app/SessionRecorder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/GameTypes.h"
#include "app/ScenarioRunner.h"
#include "platform/content/SceneManager.h"
#include "platform/runtime/Engine.h"
#include "support/TestFiles.h"

namespace vantrel {
namespace {

using testing::TempDir;

// Plays a piece of a mission the way the window does (frame steps of uneven length, input
// injected between frames) and returns the recording of it.
std::filesystem::path recordWalk(const TempDir& dir, Vector3* playerAt) {
  EngineConfig config;
  config.dataDir = dir.path / "data";
  config.bundle = "missions";
  config.echoLog = false;
  Engine engine(config);
  // The preferences are set before the recorder exists, so they belong to the starting state, and
  // the recording must list them for a replay to begin alike.
  engine.prefs().setInt("Activity", 1);
  engine.prefs().setInt("Coins", 40);
  SessionStart start;
  start.firstScene = "GamePlay";
  start.seed = 7;
  // The engine gets the same seed that the recorder is told about. With two different seeds the
  // recording would describe another session than the one played.
  engine.random().seed(start.seed);
  SessionRecorder recorder(engine, start);
  std::string error;
  EXPECT_TRUE(engine.scenes().loadSceneNow("GamePlay", LoadMode::Single, &error)) << error;
  // The steps repeat every four frames, so the 240 frames below cover about 4.3 seconds of game
  // time.
  const float steps[] = {1 / 60.f, 1 / 58.f, 1 / 61.5f, 1 / 45.f};
  // Vertical is held at 1 for frames 30 to 149, Horizontal stays at 0.5 from frame 90 to the end,
  // and space is down for frames 160 and 161.
  for (int i = 0; i < 240; ++i) {
    if (i == 30) engine.input().setAxis("Vertical", 1);
    if (i == 90) engine.input().setAxis("Horizontal", 0.5f);
    if (i == 150) engine.input().setAxis("Vertical", 0);
    if (i == 160) engine.input().injectKey("space", true);
    if (i == 162) engine.input().injectKey("space", false);
    const float dt = steps[i % 4];
    recorder.frame(dt);
    engine.frame(dt);
  }
  GameObject* player = engine.findWithTag("Player");
  EXPECT_NE(player, nullptr);
  // A function that returns a value can't use ASSERT_NE, so a missing player is reported above and
  // skipped here.
  if (player) *playerAt = player->transform().position();
  std::filesystem::path file = dir.path / "walk.scn";
  EXPECT_TRUE(recorder.write(file, &error)) << error;
  return file;
}

TEST(SessionRecorderTest, ARecordedSessionReplaysToTheSameStateEveryTime) {
  registerGameTypes();
  TempDir dir;
  Vector3 end;
  std::filesystem::path file = recordWalk(dir, &end);
  std::string text = testing::readAll(file);
  EXPECT_NE(text.find("pref int Coins 40"), std::string::npos) << text;
  EXPECT_NE(text.find("axis Vertical 1"), std::string::npos) << text;
  EXPECT_NE(text.find("expect field #Player Transform.position"), std::string::npos) << text;
  ASSERT_GT((end - Vector3(0, 0, 0)).magnitude(), 0.0f);
  // One matching replay could be luck. Ten runs, each with a new runner, make a difference between
  // runs more likely to show.
  for (int run = 0; run < 10; ++run) {
    std::ostringstream out;
    ScenarioOptions o;
    o.echoLog = false;
    ScenarioRunner runner(o, out);
    ScenarioTotals totals = runner.runFiles({file.string()});
    EXPECT_EQ(totals.failed, 0) << out.str();
    EXPECT_EQ(totals.errored, 0) << out.str();
    // Without this a recording that held no expectations would also count as a success, with zero
    // failures.
    EXPECT_GE(totals.passed, 3) << out.str();
  }
}

// A replay that drifts fails: the same recording with one input changed no longer ends
// where the session did.
TEST(SessionRecorderTest, AReplayThatDriftsFails) {
  registerGameTypes();
  TempDir dir;
  Vector3 end;
  std::filesystem::path file = recordWalk(dir, &end);
  std::string text = testing::readAll(file);
  size_t at = text.find("axis Horizontal 0.5");
  ASSERT_NE(at, std::string::npos);
  // The text replaced is 19 characters long. The changed sign steers the player to the other side
  // from frame 90 on, so his recorded end position no longer fits.
  text.replace(at, 19, "axis Horizontal -0.5");
  testing::writeFile(file, text);
  std::ostringstream out;
  ScenarioOptions o;
  o.echoLog = false;
  ScenarioRunner runner(o, out);
  ScenarioTotals totals = runner.runFiles({file.string()});
  EXPECT_GE(totals.failed, 1) << out.str();
}

TEST(SessionRecorderTest, TimestampedNames) {
  std::string name = SessionRecorder::timestampedName(0);
  // Time zero is 1969 or 1970 depending on the time zone, so only the "19" is compared, and the
  // length check covers the rest.
  EXPECT_EQ(name.rfind("recording-19", 0), 0u) << name;
  EXPECT_EQ(name.size(), std::string("recording-19700101-000000.scn").size());
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// The save file as it was when the session began goes beside the recording, and a replay
// starts from a copy of it.
TEST(SessionRecorderTest, TheStartingSaveFileTravelsWithTheRecording) {
  registerGameTypes();
  TempDir dir;
  // The save file has to exist before recordWalk builds its engine on the same data folder,
  // because the recording keeps the state from the start.
  testing::writeFile(dir.path / "data/Vantrel.Data", "saved progress");
  Vector3 end;
  std::filesystem::path file = recordWalk(dir, &end);
  EXPECT_EQ(testing::readAll(file.string() + ".save"), "saved progress");
  EXPECT_NE(testing::readAll(file).find("savefile walk.scn.save"), std::string::npos);
  std::ostringstream out;
  ScenarioOptions o;
  o.echoLog = false;
  // The replay gets an empty data folder of its own, so a save file found there later must have
  // been put there by the replay.
  o.dataDir = dir.path / "replay";
  std::filesystem::create_directories(o.dataDir);
  ScenarioRunner runner(o, out);
  ScenarioTotals totals = runner.runFiles({file.string()});
  EXPECT_EQ(totals.errored, 0) << out.str();
  bool copied = false;
  for (auto& entry : std::filesystem::directory_iterator(o.dataDir))
    if (entry.path().filename().string().rfind("Vantrel.Data", 0) == 0)
      copied = copied || testing::readAll(entry.path()) == "saved progress";
  EXPECT_TRUE(copied) << out.str();
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// Counts matches that may overlap, since the search resumes one character after the last hit: "aa"
// is found twice in "aaa".
size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The window sets every axis, the pointer and the tilt every frame; a recording holds a line
// only when one of them changed.
TEST(SessionRecorderTest, ValuesSetAgainUnchangedAreNotWrittenAgain) {
  TempDir dir;
  EngineConfig config;
  config.dataDir = dir.path / "data";
  config.echoLog = false;
  Engine engine(config);
  SessionRecorder recorder(engine, SessionStart{});
  Input& in = engine.input();
  for (int i = 0; i < 10; ++i) {
    // Horizontal is 0 for frames 0 to 4 and 1 for frames 5 to 9, which should give two lines. The
    // first 0 is written as well, even though nothing changed before it.
    in.setAxis("Horizontal", i < 5 ? 0.0f : 1.0f);
    in.setAxis("Vertical", 0);
    in.injectPointer({100, 200});
    in.setAcceleration({0, -0.2f, -0.97f});
    // The pointer doesn't move at frame 7, but the pressed button is a change and gives a second
    // pointer line.
    if (i == 7) in.injectPointerButton(true);
    recorder.frame(1 / 60.f);
    engine.frame(1 / 60.f);
  }
  std::string error;
  ASSERT_TRUE(recorder.write(dir.path / "r.scn", &error)) << error;
  std::string text = testing::readAll(dir.path / "r.scn");
  EXPECT_EQ(count(text, "axis Horizontal 0\n"), 1u) << text;
  EXPECT_EQ(count(text, "axis Horizontal 1\n"), 1u) << text;
  EXPECT_EQ(count(text, "axis Vertical"), 1u) << text;
  // The line break in the search text keeps the "down" line from being counted here.
  EXPECT_EQ(count(text, "pointer 100 200\n"), 1u) << text;
  EXPECT_EQ(count(text, "pointer 100 200 down\n"), 1u) << text;
  EXPECT_EQ(count(text, "accel "), 1u) << text;
  // All ten frames have the same length, so one dt line serves for them all.
  EXPECT_EQ(count(text, "dt "), 1u) << text;
}

// A headless session records too: what the scenario injected, and the commands that change
// the state outside the input, in order; the recording replays to the same end.
TEST(SessionRecorderTest, AHeadlessSessionRecordsItsCommands) {
  registerGameTypes();
  TempDir dir;
  testing::writeFile(dir.path / "session.scn",
                     "bundle missions\n"
                     "pref int Activity 1\n"
                     "load GamePlay\n"
                     "wait 0.5\n"
                     "axis Vertical 1\n"
                     "wait 2\n"
                     "set #Player Transform.position (1,0,2)\n"
                     "axis Vertical 0\n"
                     "frames 10\n");
  std::ostringstream out;
  ScenarioOptions o;
  o.echoLog = false;
  o.recordTo = dir.path / "rec.scn";
  ScenarioRunner(o, out).runFiles({(dir.path / "session.scn").string()});
  std::string text = testing::readAll(o.recordTo);
  // The positions of these lines in the text are compared below to prove that the load, the input
  // and the set command keep their order.
  size_t load = text.find("load GamePlay"), set = text.find("set #Player Transform.position (1,0,2)");
  size_t first = text.find("axis Vertical 1"), last = text.find("axis Vertical 0");
  ASSERT_NE(load, std::string::npos) << text;
  EXPECT_EQ(count(text, "load "), 1u) << text;
  EXPECT_NE(text.find("pref int Activity 1"), std::string::npos) << text;
  EXPECT_LT(load, first) << text;
  EXPECT_LT(first, set) << text;
  EXPECT_LT(set, last) << text;
  EXPECT_NE(text.find("expect field #Player Transform.position"), std::string::npos) << text;

  std::ostringstream replay;
  // The same options are used again, so recording is switched off to keep the replay from writing
  // over the file it reads.
  o.recordTo.clear();
  ScenarioTotals totals = ScenarioRunner(o, replay).runFiles({(dir.path / "rec.scn").string()});
  EXPECT_EQ(totals.failed, 0) << replay.str();
  EXPECT_EQ(totals.errored, 0) << replay.str();
  EXPECT_GE(totals.passed, 3) << replay.str();
}

}  // namespace
}  // namespace vantrel
