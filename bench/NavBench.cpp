#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrel;

// A 100 x 100 m construction site: a box floor and 60 box obstacles (sheds, spoil heaps,
// parked plant) from 2 to 8 m across, placed by a fixed seed, baked by one NavSurface for
// agents of radius 0.5 m.
struct NavSite {
  fs::path dir;
  std::unique_ptr<Engine> engine;
  NavSurface* surface = nullptr;

  NavSite() {
    std::string pattern = (fs::temp_directory_path() / "vantrel-navbench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    EngineConfig c;
    c.dataDir = dir / "data";
    c.contentRoot = dir / "content";
    c.echoLog = false;
    engine = std::make_unique<Engine>(c);
    GameObject* site = engine->createObject("Site");
    auto add = [&](Vector3 at, Vector3 size) {
      GameObject* go = engine->createObject("Block");
      go->transform().setParent(&site->transform(), false);
      go->transform().setPosition(at);
      go->addComponent<BoxCollider>()->size = size;
    };
    add({0, -0.5f, 0}, {100, 1, 100});
    Random rng(7);
    for (int i = 0; i < 60; ++i) {
      Vector3 size{rng.range(2.0f, 8.0f), rng.range(1.5f, 4.0f), rng.range(2.0f, 8.0f)};
      Vector3 at{rng.range(-42.0f, 42.0f), size.y * 0.5f, rng.range(-42.0f, 42.0f)};
      if (std::abs(at.x) > 40 && std::abs(at.z) > 40) continue;  // keep the corners clear
      add(at, size);
    }
    surface = site->addComponent<NavSurface>();
  }
  ~NavSite() {
    engine.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

NavSite& site() {
  static NavSite s;
  return s;
}

// A path query from one corner of the site to the opposite one, round the obstacles.
void BM_NavPathAcrossSite(benchmark::State& state) {
  NavSite& s = site();
  NavMeshPath path;
  for (auto _ : state) {
    NavMesh::calculatePath(*s.engine, {-46, 0, -46}, {46, 0, 46}, NavMesh::AllAreas, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  if (path.status != NavPathStatus::Complete) state.SkipWithError("the path does not cross the site");
  state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_NavPathAcrossSite)->Unit(benchmark::kMicrosecond);

// Baking the whole site again (what a NavSurface does when its scene loads).
void BM_NavBakeSite(benchmark::State& state) {
  NavSite& s = site();
  for (auto _ : state) s.surface->BuildNavMesh();
  state.counters["polygons"] = s.surface->data() ? s.surface->data()->polygonCount() : 0;
}
BENCHMARK(BM_NavBakeSite)->Unit(benchmark::kMillisecond);

// One frame of 20 agents walking across the site, each given a new far destination every
// frame (as characters chasing a moving target are).
void BM_NavTwentyAgentsReplanEveryFrame(benchmark::State& state) {
  NavSite& s = site();
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 20; ++i) {
    GameObject* go = s.engine->createObject("Agent");
    go->transform().setPosition({-46.0f + i, 0, -46});
    agents.push_back(go->addComponent<NavAgent>());
  }
  int n = 0;
  for (auto _ : state) {
    ++n;
    for (size_t i = 0; i < agents.size(); ++i)
      agents[i]->setDestination({46.0f - static_cast<float>(i), 0, 46.0f - static_cast<float>(n % 4)});
    s.engine->frame(1.0f / 60);
  }
  for (NavAgent* a : agents) s.engine->destroy(&a->gameObject());
  s.engine->frame(1.0f / 60);
}
BENCHMARK(BM_NavTwentyAgentsReplanEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// How the agents' frame grows: n agents in rows across the site walking to the far side,
// each given its destination again every frame (a re-plan when it moved).
void BM_NavAgentsFrame(benchmark::State& state) {
  NavSite& s = site();
  const int n = static_cast<int>(state.range(0));
  std::vector<NavAgent*> agents;
  std::vector<Vector3> starts;
  for (int i = 0; i < n; ++i) {
    GameObject* go = s.engine->createObject("Agent");
    starts.push_back({-46.0f + static_cast<float>(i % 40) * 2.0f, 0, -46.0f + static_cast<float>(i / 40) * 2.0f});
    go->transform().setPosition(starts.back());
    agents.push_back(go->addComponent<NavAgent>());
  }
  // A re-plan costs what the path still to walk costs, so every agent is put back at its
  // start (untimed) every 4 s of game time: each size then times the same stretch of the
  // walk, however many iterations the benchmark runs.
  constexpr int kFramesPerWalk = 240;
  int f = 0;
  for (auto _ : state) {
    if (++f % kFramesPerWalk == 0) {
      state.PauseTiming();
      for (int i = 0; i < n; ++i) agents[i]->warp(starts[i]);
      state.ResumeTiming();
    }
    for (int i = 0; i < n; ++i)
      agents[i]->setDestination({46.0f - static_cast<float>(i % 40) * 2.0f, 0, 46.0f - static_cast<float>(f % 4)});
    s.engine->frame(1.0f / 60);
  }
  for (NavAgent* a : agents) s.engine->destroy(&a->gameObject());
  s.engine->frame(1.0f / 60);
  state.SetComplexityN(n);
  state.counters["per_agent_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NavAgentsFrame)->Arg(20)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
