// The mission mode's gameplay scenes from the real bundle: the time to load "GamePlay" with
// its "Controller", and one frame of the two while a mission runs.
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

bool loadGameplay(Engine& engine, std::string* error) {
  return engine.scenes().loadSceneNow("GamePlay", LoadMode::Single, error) &&
         engine.scenes().loadSceneNow("Controller", LoadMode::Additive, error);
}

void BM_LoadGamePlayAndController(benchmark::State& state) {
  registerGameTypes();
  BenchData data;
  Engine engine(data.config());
  std::string error;
  for (auto _ : state) {
    if (!loadGameplay(engine, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.PauseTiming();  // the environment loader's own additive load is not measured
    while (engine.scenes().pendingCount() > 0) engine.frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadGamePlayAndController)->Unit(benchmark::kMicrosecond);

void BM_GamePlayFrame(benchmark::State& state) {
  registerGameTypes();
  BenchData data;
  Engine engine(data.config());
  std::string error;
  if (!engine.scenes().loadSceneNow("GamePlay", LoadMode::Single, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Two seconds: "Controller" is in and the first mission has started.
  for (int i = 0; i < 120; ++i) engine.frame();
  if (!engine.findScene("Controller")) {
    state.SkipWithError("Controller was not added");
    return;
  }
  for (auto _ : state) engine.frame();
}
BENCHMARK(BM_GamePlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
