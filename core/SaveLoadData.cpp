#include "core/SaveLoadData.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/SaveFileFormat.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {


bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- without an engine at hand
// Each form reaches the newest live engine and does nothing (or returns nothing) without one.

std::string SaveLoadData::FilePath() {
  Engine* e = Engine::current();
  return e ? FilePath(*e) : std::string{};
}
bool SaveLoadData::SaveData(const GameData& data) {
  Engine* e = Engine::current();
  return e && SaveData(*e, data);
}
std::optional<GameData> SaveLoadData::LoadData(std::string* damage) {
  Engine* e = Engine::current();
  return e ? LoadData(*e, damage) : std::nullopt;
}
bool SaveLoadData::FileCheck() {
  Engine* e = Engine::current();
  return e && FileCheck(*e);
}
std::string SaveLoadData::KeepDamagedFile(const std::string& reason) {
  Engine* e = Engine::current();
  return e ? KeepDamagedFile(*e, reason) : std::string{};
}

// ---------------------------------------------------------------- with the engine

std::string SaveLoadData::FilePath(Engine& engine) { return engine.app().dataDir().string() + FileName; }

bool SaveLoadData::SaveData(Engine& engine, const GameData& data) {
  auto logError = [&](const std::string& line) { engine.log().error(line); };
  const std::string path = FilePath(engine);
  const std::string tmp = path + ".tmp";
  const std::string bytes = encodeSaveFile(data);
  const std::string failed = "Could not save " + path + ": ";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    logError(failed + "cannot create " + tmp + ": " + std::strerror(errno));
    return false;
  }
  const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  const int writeErr = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    ::unlink(tmp.c_str());
    logError(failed + "cannot write " + tmp + ": " + std::strerror(written ? errno : writeErr));
    return false;
  }
  // rename(2) swaps the file in one step: readers see the old file or the new one.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    logError(failed + "cannot replace it: " + std::strerror(err));
    return false;
  }
  return true;
}

std::optional<GameData> SaveLoadData::LoadData(Engine& engine, std::string* damage) {
  const std::string path = FilePath(engine);
  if (!FileCheck(engine)) {
    engine.log().error("No File Found");
    return std::nullopt;
  }
  auto report = [&](const std::string& why) -> std::optional<GameData> {
    if (damage) *damage = why;
    else engine.log().error("Save file " + path + " is damaged: " + why);
    return std::nullopt;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return report("it cannot be opened");
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return report("it cannot be read");
  GameData data(GameData::Empty{});
  std::string why;
  if (!decodeSaveFile(bytes, data, &why)) return report(why);
  return data;
}

bool SaveLoadData::FileCheck(Engine& engine) {
  std::error_code ec;
  return fs::is_regular_file(FilePath(engine), ec);
}

std::string SaveLoadData::KeepDamagedFile(Engine& engine, const std::string& reason) {
  const std::string path = FilePath(engine);
  std::string aside;
  for (int n = 1; n < 100000 && aside.empty(); ++n) {
    std::string candidate = path + (n == 1 ? ".damaged" : ".damaged-" + std::to_string(n));
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) aside = std::move(candidate);
  }
  const std::string head = "Save file " + path + " is damaged (" + reason + "); ";
  DebugLog& log = engine.log();
  if (aside.empty() || ::rename(path.c_str(), aside.c_str()) != 0) {
    log.warning(head + "could not move it aside: " + (aside.empty() ? "no free name" : std::strerror(errno)));
    return {};
  }
  log.warning(head + "kept as " + aside + "; starting a new game");
  return aside;
}

}  // namespace vantrel
