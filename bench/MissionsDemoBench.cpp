// The whole missions demo (content/missions/demo.scn) played headless through the scenario
// runner, as `vantrel play` does: the splash, the menus, two missions and back. Reports the
// game seconds played per wall-clock second.
//
// Every iteration starts from a new game (the preferences and the save file are removed).
// With argument 1 it keeps the data directory's navigation cache, as a player's later
// sessions do (the site was baked by an unmeasured first run); with 0 the cache goes too,
// as in the very first session, which reads the site's mesh from the bake shipped with the
// content (content/missions/navcache) unless that is stale.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include "app/GameTypes.h"
#include "app/ScenarioRunner.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrel;

struct DemoData {
  fs::path dir;
  DemoData() {
    std::string pattern = (fs::temp_directory_path() / "vantrel-demobench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir = pattern;
  }
  ~DemoData() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
  // A new game: everything goes but, when kept, the navigation cache.
  void newGame(bool keepNavCache) const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
      if (!keepNavCache || entry.path().filename() != "navcache") fs::remove_all(entry.path(), ec);
  }
};

void BM_MissionsDemoPlayThrough(benchmark::State& state) {
  registerGameTypes();
  const bool keepNavCache = state.range(0) != 0;
  DemoData data;
  ScenarioOptions options;
  options.bundle = "missions";
  options.dataDir = data.dir;
  options.contentRoot = VANTREL_CONTENT_DIR;
  options.echoLog = false;
  const std::string demo = (fs::path(VANTREL_CONTENT_DIR) / "missions" / "demo.scn").string();
  double played = 0;
  {
    // The first session bakes the site into the cache; it is not measured.
    std::ostringstream out;
    ScenarioRunner runner(options, out);
    if (ScenarioRunner::exitStatus(runner.runFiles({demo})) != 0) {
      state.SkipWithError(("the demo failed:\n" + out.str()).c_str());
      return;
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    data.newGame(keepNavCache);
    std::ostringstream out;
    ScenarioRunner runner(options, out);
    state.ResumeTiming();
    const ScenarioTotals totals = runner.runFiles({demo});
    if (ScenarioRunner::exitStatus(totals) != 0) {
      state.SkipWithError("the demo failed");
      break;
    }
    played += totals.playedSeconds;
  }
  // Game seconds per wall second: played time over the measured time of all iterations.
  state.counters["game_s_per_wall_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
  state.counters["game_s"] = benchmark::Counter(played, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MissionsDemoPlayThrough)->ArgName("navcache")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
