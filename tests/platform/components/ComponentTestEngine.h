/*
 * Builds an Engine inside a fresh temporary folder and steps it by whole frames, a sixtieth of a
 * second unless told otherwise.
 */
#pragma once
// A quiet engine in a temporary folder for the engine-component tests.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/runtime/Engine.h"

namespace vantrel::components_test {

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-comp-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // Taking an error_code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
};

struct QuietEngine {
  // Must be declared before engine: config() reads dir.path while engine is being initialized, and
  // reverse destruction ends the engine before its folder is removed.
  TempFolder dir;
  Engine engine{config()};

  EngineConfig config() const {
    EngineConfig c;
    c.dataDir = dir.path / "data";
    c.contentRoot = dir.path / "content";
    c.echoLog = false;
    return c;
  }
  void frames(int n, float step = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.frame(step);
  }
};

}  // namespace vantrel::components_test
