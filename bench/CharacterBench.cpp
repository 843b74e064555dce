// Characters and guidance on the real "GamePlay" site: the guidance line's path query and
// line rebuild from the player's start to the first mission's machine, and a physics step
// while every character on the site moves (the player under the stick, the foreman after
// him by the navigation mesh).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchData.h"

#include "app/GameTypes.h"
#include "characters/PathManager.h"
#include "platform/content/SceneManager.h"
#include "platform/nav/NavMesh.h"
#include "platform/runtime/Engine.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrel;

struct Site {
  bench::BenchData data;
  std::unique_ptr<Engine> engine;
  std::string error;

  Site() {
    registerGameTypes();
    engine = std::make_unique<Engine>(data.config());
    if (!engine->scenes().loadSceneNow("GamePlay", LoadMode::Single, &error)) return;
    // Two seconds: "Controller" is in and the first mission shows its machine.
    for (int i = 0; i < 120; ++i) engine->frame();
    if (!engine->findScene("Controller")) error = "Controller was not added";
  }
};

void BM_GuidancePathQueryAcrossGamePlay(benchmark::State& state) {
  Site site;
  if (!site.error.empty()) {
    state.SkipWithError(site.error.c_str());
    return;
  }
  Engine& e = *site.engine;
  GameObject* from = e.find("Environment/Start0");
  GameObject* to = e.find("Activities/Mission 0/Get In/Mark");
  if (!from || !to) {
    state.SkipWithError("markers missing");
    return;
  }
  NavMeshPath path;
  for (auto _ : state) {
    NavMesh::calculatePath(e, from->transform().position(), to->transform().position(), NavMesh::AllAreas, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_GuidancePathQueryAcrossGamePlay)->Unit(benchmark::kMicrosecond);

// What the follow trail does every frame: the query, a fresh line object and its points.
void BM_GuidanceLineRebuild(benchmark::State& state) {
  Site site;
  PathManager* pm = site.error.empty() ? PathManager::Instance() : nullptr;
  GameObject* from = site.engine->find("Environment/Start0");
  GameObject* to = site.engine->find("Activities/Mission 0/Get In/Mark");
  if (!pm || !from || !to) {
    state.SkipWithError(site.error.empty() ? "no guidance" : site.error.c_str());
    return;
  }
  for (auto _ : state) {
    pm->AssignPath(&from->transform(), &to->transform());
    state.PauseTiming();
    site.engine->frame();  // the replaced line objects are freed at the end of the frame
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GuidanceLineRebuild)->Unit(benchmark::kMicrosecond);

// One frame of exactly one physics step (0.02 s) with the player walking north under the
// stick (until the fence holds him, where the probes still run) and the foreman following: character motors, ground and obstacle probes, agent steering,
// the simulation and the animators.
void BM_PhysicsStepWithCharactersMoving(benchmark::State& state) {
  Site site;
  if (!site.error.empty()) {
    state.SkipWithError(site.error.c_str());
    return;
  }
  Engine& e = *site.engine;
  e.input().setAxis("Vertical", 1);
  for (auto _ : state) e.frame(0.02f);
}
BENCHMARK(BM_PhysicsStepWithCharactersMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
