#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace vantrel {

struct ScenarioOptions {
  std::string bundle = "missions";
  std::filesystem::path dataDir;      // empty: a fresh temporary directory per file
  std::filesystem::path contentRoot;  // empty: the build's content folder
  bool echoLog = true;                // engine log lines also go to stderr
  bool window = false;                // draw with the real renderer (screenshots)
  bool watch = false;                 // with window: show every frame at the pace of its step
  std::filesystem::path recordTo;     // set: each file's session is recorded here as a scenario
};

// What a run of scenario files came to.
struct ScenarioTotals {
  int passed = 0;
  int failed = 0;
  int errored = 0;  // files stopped by an error
  double playedSeconds = 0;  // game time (unscaled) the files ran for
};

// Runs scenario files headless, each in a fresh engine, printing failed expectations, errors
// and print output to `out`, then the closing line "N passed, N failed".
class ScenarioRunner {
 public:
  ScenarioRunner(ScenarioOptions options, std::ostream& out);
  ScenarioTotals runFiles(const std::vector<std::string>& files);
  // Runs one file. False when no later file can run either (no temporary data folder).
  bool runFile(const std::string& file, ScenarioTotals* totals);
  // The process exit status for totals: 0 only when nothing failed and nothing erred.
  static int exitStatus(const ScenarioTotals& t) { return t.failed == 0 && t.errored == 0 ? 0 : 1; }

 private:
  ScenarioOptions options_;
  std::ostream& out_;
};

}  // namespace vantrel
