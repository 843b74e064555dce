#include "app/BundleCheck.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <vector>

#include "app/ScratchDir.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Prefab.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/SceneManager.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> jsonFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (std::error_code bad; entry.is_regular_file(bad) && entry.path().extension() == ".json") out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

// A data directory of its own for each checked scene, so nothing of the player's is read or
// written; removed afterwards.
const char* const kScratchPrefix = "vantrel-check";

bool isProblem(const std::string& line) { return line.rfind("Warning: ", 0) == 0 || line.rfind("Error: ", 0) == 0; }

class Checker {
 public:
  Checker(const BundleCheckOptions& o, std::ostream& out) : options_(o), out_(out) {}

  // Load errors name their file already; other messages get it in front. File names may
  // hold any byte: control characters become '?' so that each problem stays one line.
  void report(const fs::path& file, const std::string& message) {
    auto shown = [](std::string text) {
      for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
      return text;
    };
    std::string name = shown(file.string()), line = shown(message);
    out_ << (line.rfind(name, 0) == 0 ? line : name + ": " + line) << "\n";
    ++problems_;
  }

  EngineConfig config(const fs::path& dataDir) const {
    EngineConfig c;
    c.dataDir = dataDir;
    c.contentRoot = options_.contentRoot;
    c.bundle = options_.bundle;
    c.echoLog = false;
    return c;
  }

  // Reports what the engine logged as a warning or error since `from`.
  void reportLog(const fs::path& file, Engine& engine, size_t from) {
    const auto& lines = engine.log().lines();
    for (size_t i = from; i < lines.size(); ++i)
      if (isProblem(lines[i])) report(file, lines[i]);
  }

  // A prefab is checked by reading its file and building one copy of it, which reads it
  // whole: every type, field and reference inside it, and the prefabs it places. The file
  // is read by its path, so a shared prefab that the bundle's own one of the same name
  // hides is checked too.
  void checkPrefabs(const fs::path& dir) {
    for (const fs::path& file : jsonFiles(dir)) {
      ScratchDir scratch(kScratchPrefix);
      if (!scratch.ok()) return report(file, scratch.error());
      Engine engine(config(scratch.path()));
      Prefab prefab;
      prefab.setName(file.stem().string());
      std::string error;
      if (!SceneLoader::readPrefab(file, prefab, &error)) {
        report(file, error.empty() ? "cannot be read" : error);
        continue;
      }
      size_t before = engine.log().lines().size();
      if (!SceneLoader::instantiate(engine, prefab, Vector3(), Quaternion::identity(), nullptr, &error)) {
        report(file, error);  // the engine logged it too: one line is enough
        continue;
      }
      reportLog(file, engine, before);
    }
  }

  void checkScene(const fs::path& file) {
    ScratchDir scratch(kScratchPrefix);
    if (!scratch.ok()) return report(file, scratch.error());
    Engine engine(config(scratch.path()));
    size_t before = engine.log().lines().size();
    std::string error;
    if (!engine.scenes().loadSceneNow(file.stem().string(), LoadMode::Single, &error)) {
      report(file, error);
      return;
    }
    for (int i = 0; i < options_.frames; ++i) engine.frame();
    reportLog(file, engine, before);
  }

  int run() {
    // Without a scratch folder nothing is checked: an engine without a data directory of
    // its own would read and write the player's.
    ScratchDir probe(kScratchPrefix);
    if (!probe.ok()) {
      out_ << "vantrel check: " << probe.error() << "\n";
      return ++problems_;
    }
    fs::path bundleDir, sharedPrefabs;
    {
      Engine engine(config(probe.path()));
      bundleDir = engine.scenes().bundleDir();
      sharedPrefabs = engine.scenes().contentRoot() / "prefabs";
    }
    std::error_code ec;
    if (!fs::is_directory(bundleDir, ec)) {
      report(bundleDir, "no such bundle");
      return problems_;
    }
    checkPrefabs(bundleDir / "prefabs");
    checkPrefabs(sharedPrefabs);  // content/prefabs: every bundle may place these
    for (const fs::path& file : jsonFiles(bundleDir)) checkScene(file);
    return problems_;
  }

 private:
  const BundleCheckOptions& options_;
  std::ostream& out_;
  int problems_ = 0;
};

}  // namespace

int checkBundle(const BundleCheckOptions& options, std::ostream& out) { return Checker(options, out).run(); }

}  // namespace vantrel
