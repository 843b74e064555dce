// Frame time in the window at 1280x720: one engine frame with its picture drawn (every
// camera, the canvases) and shown, for the mission site while a mission runs and for a
// driving level with its traffic. Needs a display (scripts/bench starts Xvfb and asks for
// Mesa's software renderer); the label names the renderer the figures come from.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchData.h"

#include "app/GameTypes.h"
#include "platform/content/SceneManager.h"
#include "platform/prefs/PrefStore.h"
#include "platform/runtime/Engine.h"
#include "platform/window/GameWindow.h"

namespace {

// CPU time of the whole process, every thread: llvmpipe rasterises on worker threads, so
// this is what a frame costs the machine, and it moves far less with the machine's load
// than the wall time does.
double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return sec(u.ru_utime) + sec(u.ru_stime);
}

namespace fs = std::filesystem;
using namespace vantrel;

using bench::BenchData;

// Opens the window on a bundle, loads its scenes and lets them settle, then measures frames.
void runFrames(benchmark::State& state, const std::string& bundle, const std::vector<std::string>& scenes, int settle,
               bool drawOnly = false) {
  registerGameTypes();
  if (!GameWindow::displayAvailable()) {
    state.SkipWithError("no display (run through scripts/bench, which starts Xvfb)");
    return;
  }
  BenchData data;
  Engine engine(data.config(bundle));
  if (!fs::is_directory(engine.scenes().bundleDir())) {
    state.SkipWithError(("no bundle '" + bundle + "' in this tree").c_str());
    return;
  }
  std::string why;
  auto window = GameWindow::open(engine, WindowOptions{}, &why);
  if (!window) {
    state.SkipWithError(why.c_str());
    return;
  }
  for (size_t i = 0; i < scenes.size(); ++i)
    if (!engine.scenes().loadSceneNow(scenes[i], i == 0 ? LoadMode::Single : LoadMode::Additive, &why)) {
      state.SkipWithError(why.c_str());
      return;
    }
  // The player walks forward while the frames are measured, so the site moves.
  engine.input().setAxis("Vertical", 1);
  for (int i = 0; i < settle; ++i) {
    engine.frame(1.0f / 60);
    window->present();
  }
  const double cpuBefore = processCpuSeconds();
  for (auto _ : state) {
    if (drawOnly) {
      window->drawAndFinish();
      continue;
    }
    engine.frame(1.0f / 60);
    window->present();
  }
  if (state.iterations() > 0)
    state.counters["cpuAllThreads_ms"] = (processCpuSeconds() - cpuBefore) * 1000 / static_cast<double>(state.iterations());
  state.counters["drawCalls"] = window->lastDrawCalls();
  state.counters["instances"] = window->lastInstances();
  state.SetLabel(window->rendererName());
}

void BM_WindowFrame_MissionSite(benchmark::State& state) {
  // The first mission, its machines and characters on the finished site.
  runFrames(state, "missions", {"GamePlay"}, 120);
}
BENCHMARK(BM_WindowFrame_MissionSite)->Unit(benchmark::kMillisecond)->MinTime(3);

// Only the picture of the same frame, drawn again and waited for: what the renderer costs.
void BM_WindowDraw_MissionSite(benchmark::State& state) { runFrames(state, "missions", {"GamePlay"}, 120, true); }
BENCHMARK(BM_WindowDraw_MissionSite)->Unit(benchmark::kMillisecond)->MinTime(3);

// "Level3", the town centre: traffic on the cross streets in view from the start, the city
// blocks, street lamps and trees beside the road, the vehicle on four wheels driving under
// the keyboard's throttle, and the HUD camera's sprites and the steering wheel over it.
void BM_WindowFrame_DrivingLevel(benchmark::State& state) { runFrames(state, "driving", {"Level3"}, 120); }
BENCHMARK(BM_WindowFrame_DrivingLevel)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_WindowDraw_DrivingLevel(benchmark::State& state) { runFrames(state, "driving", {"Level3"}, 120, true); }
BENCHMARK(BM_WindowDraw_DrivingLevel)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
