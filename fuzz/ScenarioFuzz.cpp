// libFuzzer target: any bytes as a scenario file. Every line goes through the tokenizer and
// the value parsers, then the file runs in a fresh engine as `vantrel run` runs it. Lines
// that only make time pass at length (`wait`, `dt`, `frames` above 5) or load a bundle scene
// (`load`, slow by design) are left out of the run: they are long, not wrong.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioSyntax.h"

namespace {

bool keptForTheRun(const std::vector<vantrel::Token>& t) {
  if (t.empty()) return true;
  const std::string& command = t[0].text;
  if (command == "wait" || command == "dt" || command == "load") return false;
  if (command == "frames") {
    const auto n = t.size() > 1 ? vantrel::parseInt(t[1].text) : std::nullopt;
    return n && *n <= 5;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  fuzz::engine();  // registers every type scenarios may name
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string line, kept;
  while (std::getline(in, line)) {
    std::vector<Token> tokens;
    std::string why;
    if (!tokenize(line, &tokens, &why)) {
      fuzz::require(fuzz::oneLine(why));
      kept += line + '\n';  // the runner stops on it with that error
      continue;
    }
    for (const Token& t : tokens) {
      parseInt(t.text);
      if (auto f = parseFloat(t.text)) formatFloat(*f);
      parseTuple(t.text);
      parseRange(t.text);
    }
    if (keptForTheRun(tokens)) kept += line + '\n';
  }
  const std::filesystem::path file = fuzz::scratch().path / "fuzz.scn";
  fuzz::writeInput(file, reinterpret_cast<const uint8_t*>(kept.data()), kept.size());

  ScenarioOptions options;
  options.contentRoot = VANTREL_CONTENT_DIR;
  options.echoLog = false;
  std::ostringstream out;
  ScenarioRunner runner(options, out);
  ScenarioTotals totals;
  runner.runFile(file.string(), &totals);
  fuzz::require(totals.errored <= 1);  // a file stops at its first error
  return 0;
}
