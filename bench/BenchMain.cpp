// The benchmark program's main: registers the reflected types once, as the game's main
// does, then runs the selected benchmarks.
#include <benchmark/benchmark.h>

#include "app/GameTypes.h"

int main(int argc, char** argv) {
  vantrel::registerGameTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
