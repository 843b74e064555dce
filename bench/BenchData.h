#pragma once
// What the benchmarks that run real bundles share: a fresh data directory for the run,
// removed afterwards, and an engine configuration on the build's content.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/runtime/Engine.h"

namespace vantrel::bench {

struct BenchData {
  std::filesystem::path dir;
  BenchData() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir = pattern;
  }
  ~BenchData() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  BenchData(const BenchData&) = delete;
  BenchData& operator=(const BenchData&) = delete;

  EngineConfig config(std::string bundle = "missions") const {
    EngineConfig c;
    c.dataDir = dir;
    c.contentRoot = VANTREL_CONTENT_DIR;
    c.bundle = std::move(bundle);
    c.echoLog = false;
    return c;
  }
};

}  // namespace vantrel::bench
