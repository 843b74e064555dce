#pragma once
// Small helpers shared by the engine tests: a temporary folder that holds a data directory
// and a content root, an engine configured to use them, and the trace that test
// behaviours write into the engine's debug log.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Engine.h"
#include "support/TestFiles.h"

namespace vantrel::testing {

// An engine whose data directory is <dir>/data and whose content root is <dir>/content.
inline EngineConfig configIn(const TempDir& dir, std::string bundle = "missions") {
  EngineConfig c;
  c.dataDir = dir.path / "data";
  c.contentRoot = dir.path / "content";
  c.bundle = std::move(bundle);
  c.echoLog = false;
  return c;
}

// Test behaviours report their calls as log lines starting with "> ".
inline void trace(Engine& e, const std::string& what) { e.log().log("> " + what); }

inline std::vector<std::string> traced(const Engine& e) {
  std::vector<std::string> out;
  for (auto& line : const_cast<Engine&>(e).log().lines())
    if (line.rfind("> ", 0) == 0) out.push_back(line.substr(2));
  return out;
}

inline void clearTrace(Engine& e) { e.log().clear(); }

// Every line the engine logged with the "Error: " prefix.
inline std::vector<std::string> errors(Engine& e) {
  std::vector<std::string> out;
  for (auto& line : e.log().lines())
    if (line.rfind("Error: ", 0) == 0) out.push_back(line);
  return out;
}

}  // namespace vantrel::testing
