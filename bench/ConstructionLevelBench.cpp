// A frame of the busiest construction level of the driving bundle, level 12 ("Desert
// Roadworks"): the four excavator controls cast their pointer rays from the HUD camera every
// frame, the pointer is held on the Up control and the slew key is down (the arm moves
// every frame), and the dump truck drives on the keyboard axis along the first straight of
// its route (the level starts again every 30 s of game time, not measured).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchData.h"

#include "app/GameTypes.h"
#include "platform/content/SceneManager.h"
#include "platform/runtime/Engine.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrel;

using bench::BenchData;

void BM_ConstructionLevelFrame(benchmark::State& state) {
  registerGameTypes();
  BenchData data;
  Engine engine(data.config("driving"));
  engine.app().setPlatform(PlatformKind::Editor);
  engine.prefs().setInt("Level", 12);
  Input& in = engine.input();
  // (Re)starts the level with the controls held: the Up control sits at HUD-local
  // (4.5, 1.3), pixel (1654, 741) of the 1920 x 1080 screen.
  auto start = [&](std::string* error) {
    if (!engine.scenes().loadSceneNow("Level12", LoadMode::Single, error)) return false;
    engine.frame();
    in.injectPointer({1654, 741});
    in.injectPointerButton(true);
    in.injectKey("L", true);
    in.setAxis("Vertical", 1);
    return true;
  };
  std::string error;
  if (!start(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    // The route's first stretch is a 40 s straight: the level starts again after 30 s of
    // driving along it.
    if (++frame % 1800 == 0) {
      state.PauseTiming();
      if (!start(&error)) state.SkipWithError(error.c_str());
      state.ResumeTiming();
    }
    engine.frame();
  }
  if (!engine.findScene("Level12")) state.SkipWithError("the level ended during the run");
}
BENCHMARK(BM_ConstructionLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
