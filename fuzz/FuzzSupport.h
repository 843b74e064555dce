#pragma once
// Shared by the engine-side fuzz targets: a scratch folder for the run, one engine with every
// game type registered, and writing an input to a file (the parsers under test read files).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "platform/runtime/Engine.h"

namespace vantrel::fuzz {

// Aborts on a broken promise, so that libFuzzer keeps the input.
inline void require(bool ok) {
  if (!ok) std::abort();
}

// A line that goes into the debug log or a report: one line, not empty.
inline bool oneLine(const std::string& s) { return !s.empty() && s.find('\n') == std::string::npos; }

// A folder removed at exit, in memory where the system offers it (inputs are written often).
class Scratch {
 public:
  Scratch() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "vantrel-fuzz-XXXXXX").string();
    require(::mkdtemp(pattern.data()) != nullptr);
    path = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::filesystem::path path;
};

inline Scratch& scratch() {
  static Scratch s;
  return s;
}

inline void writeInput(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  require(static_cast<bool>(out));
}

// One engine for the whole run: data directory in the scratch folder, content from
// `contentRoot` (the game's own content unless given), log kept off stderr.
inline Engine& engine(const std::filesystem::path& contentRoot = VANTREL_CONTENT_DIR,
                      const std::string& bundle = "missions") {
  static std::unique_ptr<Engine> e = [&] {
    registerGameTypes();
    EngineConfig c;
    c.dataDir = scratch().path / "data";
    c.contentRoot = contentRoot;
    c.bundle = bundle;
    c.echoLog = false;
    return std::make_unique<Engine>(c);
  }();
  return *e;
}

}  // namespace vantrel::fuzz
