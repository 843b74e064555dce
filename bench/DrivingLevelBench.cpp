// The timed driving levels of the real bundle: loading a level scene, and one frame of a
// level with its traffic on their waypoint loops, the player's vehicle on four wheels
// driving with the pedal held, and the HUD (clock, rays for the pedals and buttons,
// steering wheel pass).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameTypes.h"
#include "core/PrefKeys.h"
#include "driving/DriveScript.h"
#include "driving/HudCameraScript.h"
#include "driving/WayPointsScript.h"
#include "platform/content/SceneManager.h"
#include "platform/runtime/Engine.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrel;

struct BenchData {
  fs::path dir;
  BenchData() {
    std::string pattern = (fs::temp_directory_path() / "vantrel-drivingbench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir = pattern;
  }
  ~BenchData() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
  EngineConfig config() const {
    EngineConfig c;
    c.dataDir = dir;
    c.contentRoot = VANTREL_CONTENT_DIR;
    c.bundle = "driving";
    c.echoLog = false;
    return c;
  }
};

// Loads "Level<n>" as the level selection would, and runs its first frame.
bool openLevel(Engine& engine, int level, std::string* error) {
  PrefKeys::setInt(engine.prefs(), PrefKeys::Level, level);
  if (!engine.scenes().loadSceneNow("Level" + std::to_string(level), LoadMode::Single, error)) return false;
  engine.frame();
  return true;
}

void BM_LoadLevelScene(benchmark::State& state) {
  registerGameTypes();
  BenchData data;
  Engine engine(data.config());
  const int level = static_cast<int>(state.range(0));
  PrefKeys::setInt(engine.prefs(), PrefKeys::Level, level);
  const std::string name = "Level" + std::to_string(level);
  std::string error;
  for (auto _ : state) {
    if (!engine.scenes().loadSceneNow(name, LoadMode::Single, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
}
BENCHMARK(BM_LoadLevelScene)->Arg(0)->Arg(13)->Arg(19)->Unit(benchmark::kMicrosecond);

void BM_DrivingLevelFrame(benchmark::State& state) {
  registerGameTypes();
  BenchData data;
  Engine engine(data.config());
  engine.app().setPlatform(PlatformKind::Device);  // pedals, not the editor's keyboard
  const int level = static_cast<int>(state.range(0));
  std::string error;
  if (!openLevel(engine, level, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto* hud = engine.findObjectOfType<HudCameraScript>();
  if (!hud || !hud->driveScript) {
    state.SkipWithError("the level has no HUD with a driven vehicle");
    return;
  }
  state.counters["traffic"] = static_cast<double>(engine.findObjectsOfType<WayPointsScript>().size());
  int frames = 0;
  for (auto _ : state) {
    if (DriveScript* drive = hud->driveScript.get()) {
      drive->accelerator = 1;
      drive->raceOn = true;
    }
    engine.frame();
    // Before the vehicle can reach its goal, start the level again (not measured).
    if (++frames == 1200) {
      state.PauseTiming();
      frames = 0;
      if (!openLevel(engine, level, &error)) {
        state.SkipWithError(error.c_str());
        break;
      }
      hud = engine.findObjectOfType<HudCameraScript>();
      state.ResumeTiming();
      if (!hud) break;
    }
  }
  // The rear wheel's speed at the end shows the vehicle was really driving.
  if (hud && hud->driveScript) state.counters["rpm"] = hud->driveScript->busSpeed;
}
BENCHMARK(BM_DrivingLevelFrame)->Arg(0)->Arg(13)->Unit(benchmark::kMicrosecond);

}  // namespace
