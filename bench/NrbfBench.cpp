#include <benchmark/benchmark.h>

#include <string>

#include "core/GameData.h"
#include "core/SaveFileFormat.h"

namespace {

// Saving the game graph: the new game's GameData to the bytes of the save file, in memory
// (scripts/bench times the reference writer on the same graph the same way).
void BM_SaveGameGraph(benchmark::State& state) {
  const vantrel::GameData data;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = vantrel::encodeSaveFile(data);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveGameGraph);

// Loading it back: the bytes to a GameData, with every check the reader makes.
void BM_LoadGameGraph(benchmark::State& state) {
  const std::string bytes = vantrel::encodeSaveFile(vantrel::GameData());
  vantrel::GameData data;
  for (auto _ : state) {
    const bool ok = vantrel::decodeSaveFile(bytes, data);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_LoadGameGraph);

}  // namespace
