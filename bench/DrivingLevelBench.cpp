// The timed driving levels of the real bundle: loading a level scene, and one frame of a
// level with its traffic on their waypoint loops, the player's vehicle on four wheels
// driving with the pedal held, and the HUD (clock, rays for the pedals and buttons,
// steering wheel pass).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchData.h"

#include "app/GameTypes.h"
#include "core/PrefKeys.h"
#include "driving/DriveScript.h"
#include "driving/HudCameraScript.h"
#include "driving/WayPointsScript.h"
#include "platform/content/SceneManager.h"
#include "platform/runtime/Instantiate.h"
#include "platform/runtime/Engine.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrel;

using bench::BenchData;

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
  Engine engine(data.config("driving"));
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

// Times frames of the level `open` starts, its vehicle at full throttle; every 1,200 frames,
// before the vehicle can reach its goal, the level starts again (not measured). `open` gives
// the level's HUD, or null with `error` set.
template <class Open>
void timeDrivingFrames(benchmark::State& state, Engine& engine, Open open, const std::string& error) {
  HudCameraScript* hud = open();
  if (!hud || !hud->driveScript) {
    state.SkipWithError(error.empty() ? "the level has no HUD with a driven vehicle" : error.c_str());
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
    if (++frames == 1200) {
      state.PauseTiming();
      frames = 0;
      hud = open();
      state.ResumeTiming();
      if (!hud) {
        state.SkipWithError(error.empty() ? "the level has no HUD" : error.c_str());
        break;
      }
    }
  }
  // The rear wheel's speed at the end shows the vehicle was really driving.
  if (hud && hud->driveScript) state.counters["rpm"] = hud->driveScript->busSpeed;
}

void BM_DrivingLevelFrame(benchmark::State& state) {
  registerGameTypes();
  BenchData data;
  Engine engine(data.config("driving"));
  engine.app().setPlatform(PlatformKind::Device);  // pedals, not the editor's keyboard
  const int level = static_cast<int>(state.range(0));
  std::string error;
  timeDrivingFrames(state, engine, [&]() -> HudCameraScript* {
    if (!openLevel(engine, level, &error)) return nullptr;
    return engine.findObjectOfType<HudCameraScript>();
  }, error);
}
BENCHMARK(BM_DrivingLevelFrame)->Arg(0)->Arg(13)->Unit(benchmark::kMicrosecond);

// Brings "Level13"'s traffic to `cars` cars: copies of its five cars, spread evenly along
// their waypoint loops (round the loops in turn), each heading for the next corner.
void fillTraffic(Engine& engine, int cars) {
  std::vector<WayPointsScript*> originals = engine.findObjectsOfType<WayPointsScript>();
  if (originals.empty()) return;
  const int copies = cars - static_cast<int>(originals.size());
  const int loops = static_cast<int>(originals.size());
  const int perLoop = (copies + loops - 1) / loops;
  for (int k = 0; k < copies; ++k) {
    WayPointsScript* from = originals[static_cast<size_t>(k % loops)];
    std::vector<Vector3> corners;
    for (const Ref<Transform>& w : from->waypoints)
      if (w) corners.push_back(w->position());
    if (corners.size() < 2) continue;
    float perimeter = 0;
    for (size_t i = 0; i < corners.size(); ++i) perimeter += Vector3::distance(corners[i], corners[(i + 1) % corners.size()]);
    float along = perimeter * (static_cast<float>(k / loops) + 0.5f) / static_cast<float>(perLoop);
    size_t side = 0;
    for (;; side = (side + 1) % corners.size()) {
      const float length = Vector3::distance(corners[side], corners[(side + 1) % corners.size()]);
      if (along <= length || length <= 0) break;
      along -= length;
    }
    const Vector3 a = corners[side], b = corners[(side + 1) % corners.size()];
    const float length = Vector3::distance(a, b);
    GameObject* copy = instantiate(from->gameObject(), from->transform().parent());
    auto* script = copy ? copy->getComponent<WayPointsScript>() : nullptr;
    if (!script) continue;
    script->waypoints = from->waypoints;
    script->WPindexPointer = static_cast<int>((side + 1) % corners.size());
    const Vector3 at = length > 0 ? a + (b - a) * (along / length) : a;
    copy->transform().setPositionAndRotation({at.x, from->transform().position().y, at.z},
                                             Quaternion::lookRotation(Vector3(b.x - a.x, 0, b.z - a.z)));
  }
}

// How a driving frame grows with its traffic: "Level13" with 5, 20, 50 and 100 cars on its
// waypoint loops, the vehicle driving as in BM_DrivingLevelFrame; the level starts again
// (untimed) every 1,200 frames.
void BM_DrivingTrafficFrame(benchmark::State& state) {
  registerGameTypes();
  BenchData data;
  Engine engine(data.config("driving"));
  engine.app().setPlatform(PlatformKind::Device);
  const int cars = static_cast<int>(state.range(0));
  std::string error;
  timeDrivingFrames(state, engine, [&]() -> HudCameraScript* {
    if (!openLevel(engine, 13, &error)) return nullptr;
    fillTraffic(engine, cars);
    engine.frame();
    return engine.findObjectOfType<HudCameraScript>();
  }, error);
  state.SetComplexityN(cars);
}
BENCHMARK(BM_DrivingTrafficFrame)->Arg(5)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
