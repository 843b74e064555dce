#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrel;

// A behaviour with the kinds of fields scene files set most: numbers, text, a reference.
class Marker : public Behaviour {
  VANTREL_TYPE(Marker, Behaviour)
 public:
  int index = 0;
  // Children leave this key out of the scene text and roots leave out "next", so both written and
  // defaulted fields occur.
  float weight = 0;
  std::string label;
  Ref<GameObject> next;
};
VANTREL_DEFINE_TYPE(Marker)
void Marker::reflect(TypeBuilder<Marker>& t) {
  t.field("index", &Marker::index).field("weight", &Marker::weight).field("label", &Marker::label);
  t.field("next", &Marker::next);
}

// 5,000 objects: 1,000 roots with four children each; every object has a pose and a
// Marker, and every child refers to its parent by path.
std::string bigScene(int roots, int childrenEach) {
  std::string s = "{\"objects\": [\n";
  for (int r = 0; r < roots; ++r) {
    std::string root = "Root" + std::to_string(r);
    // The separator goes before each entry but the first, since JSON allows no trailing comma.
    s += r ? ",\n" : "";
    s += "{\"name\": \"" + root + "\", \"tag\": \"Cone\", \"position\": [" + std::to_string(r) +
         ", 0, 1.5], \"rotation\": [0, 90, 0], \"components\": [{\"type\": \"Marker\", \"index\": " +
         std::to_string(r) + ", \"weight\": 2.5, \"label\": \"root\"}], \"children\": [";
    for (int c = 0; c < childrenEach; ++c) {
      s += c ? ", " : "";
      s += "{\"name\": \"Child" + std::to_string(c) + "\", \"position\": [0, " + std::to_string(c) +
           ", 0], \"components\": [{\"type\": \"Marker\", \"index\": " + std::to_string(c) +
           ", \"label\": \"child\", \"next\": {\"ref\": \"" + root + "\"}}]}";
    }
    s += "]}";
  }
  return s + "\n]}\n";
}

// Times loadSceneNow of a scene of `roots` roots with four children each; closing it again
// (loading an empty scene) is not part of the load. Returns false when the bench could not run.
bool timeSceneLoads(benchmark::State& state, int roots) {
  registerTypes<GameObject, Component, Behaviour, Transform, Marker>();
  std::string pattern = (fs::temp_directory_path() / "vantrel-loadbench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    state.SkipWithError("cannot create a temporary directory");
    return false;
  }
  const fs::path dir = pattern;
  fs::create_directories(dir / "content/missions");
  std::ofstream(dir / "content/missions/Big.json") << bigScene(roots, 4);
  std::ofstream(dir / "content/missions/Empty.json") << "{\"objects\": []}";
  EngineConfig config;
  config.dataDir = dir / "data";
  config.contentRoot = dir / "content";
  config.echoLog = false;
  {
    Engine engine(config);
    std::string error;
    for (auto _ : state) {
      if (!engine.scenes().loadSceneNow("Big", LoadMode::Single, &error)) {
        state.SkipWithError(error.c_str());
        break;
      }
      state.PauseTiming();
      engine.scenes().loadSceneNow("Empty", LoadMode::Single, &error);
      state.ResumeTiming();
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return true;
}

void BM_LoadSceneFile5000Objects(benchmark::State& state) {
  if (timeSceneLoads(state, 1000)) state.counters["objects"] = 5000;
}
BENCHMARK(BM_LoadSceneFile5000Objects)->Unit(benchmark::kMillisecond);

// How the load grows: the same shape of scene (roots with four children, every object with
// a pose and a Marker) at 1k, 5k, 20k and 80k objects.
void BM_LoadSceneObjects(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  if (timeSceneLoads(state, objects / 5)) state.SetComplexityN(objects);
}
BENCHMARK(BM_LoadSceneObjects)
    ->Arg(1000)->Arg(5000)->Arg(20000)->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
