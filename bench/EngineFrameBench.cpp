#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrel;

// The least a game behaviour does in its frame tick.
class Ticker : public Behaviour {
  VANTREL_TYPE(Ticker, Behaviour)
 public:
  int ticks = 0;
  void update() override { ++ticks; }
};
VANTREL_DEFINE_TYPE(Ticker)
void Ticker::reflect(TypeBuilder<Ticker>&) {}

fs::path tempDir(const char* tag) {
  std::string pattern = (fs::temp_directory_path() / (std::string("vantrel-") + tag + "-XXXXXX")).string();
  return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// The engine's own cost per ticking behaviour in one frame: N behaviours on N objects,
// each with a frame tick that does next to nothing. Reported per behaviour.
void BM_FramePerTickingBehaviour(benchmark::State& state) {
  registerTypes<GameObject, Component, Behaviour, Transform, Ticker>();
  const fs::path dir = tempDir("framebench");
  EngineConfig config;
  config.dataDir = dir;
  config.echoLog = false;
  {
    Engine engine(config);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.createObject(std::string("T").append(std::to_string(i)))->addComponent<Ticker>();
    engine.frame();  // first frame runs the before-first-frame calls
    for (auto _ : state) engine.frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    // Seconds per behaviour (printed with an SI prefix, e.g. "1.8n" for 1.8 ns).
    state.counters["per_behaviour"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_FramePerTickingBehaviour)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
