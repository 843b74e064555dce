#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrel;

// A chain of nested objects (each the only child of the one before), with the root moved and
// every object's world pose read each round, as physics reads every collider's pose each
// frame. Walking up the hierarchy on every read made this cost depth squared per round.
void BM_DeepChainMoveRootReadAllPoses(benchmark::State& state) {
  registerTypes<GameObject, Component, Behaviour, Transform>();
  std::string pattern = (fs::temp_directory_path() / "vantrel-posebench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    state.SkipWithError("cannot create a temporary directory");
    return;
  }
  const fs::path dir = pattern;
  EngineConfig config;
  config.dataDir = dir / "data";
  config.contentRoot = dir / "content";
  config.echoLog = false;
  {
    Engine engine(config);
    std::vector<Transform*> chain;
    for (int64_t i = 0; i < state.range(0); ++i) {
      Transform& t = engine.createObject("Link")->transform();
      if (!chain.empty()) t.setParent(chain.back(), false);
      t.setLocalPosition({0, 0.5f, 0});
      t.setLocalEulerAngles({0, 3, 0});
      chain.push_back(&t);
    }
    float x = 0;
    for (auto _ : state) {
      chain.front()->setLocalPosition({x += 0.01f, 0, 0});
      float sum = 0;
      for (Transform* t : chain) sum += t->position().y + t->rotation().w;
      benchmark::DoNotOptimize(sum);
    }
    state.counters["depth"] = static_cast<double>(state.range(0));
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_DeepChainMoveRootReadAllPoses)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
