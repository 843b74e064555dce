/*
 * Saves and loads GameData as one file in the engine's data directory. SaveData encodes and
 * writes; ReadFile reads, decodes and sorts the outcome into a state with a reason, and LoadData
 * reduces that to an optional and a log line. KeepDamagedFile is a separate step for the caller,
 * who passes on the reason LoadData gave. The forms without an engine look up the current one and
 * forward to the others.
 */
#include "core/SaveLoadData.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/SaveFileFormat.h"
#include "platform/runtime/Engine.h"
#include "platform/services/DataFile.h"

namespace vantrel {

namespace fs = std::filesystem;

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
SaveFileRead SaveLoadData::ReadFile() {
  Engine* e = Engine::current();
  return e ? ReadFile(*e) : SaveFileRead{};
}
std::optional<GameData> SaveLoadData::LoadData(std::string* damage) {
  Engine* e = Engine::current();
  // Without an engine *damage is left untouched, so an empty result with no reason is possible.
  return e ? LoadData(*e, damage) : std::nullopt;
}
bool SaveLoadData::FileCheck() {
  Engine* e = Engine::current();
  return e && FileCheck(*e);
}
std::string SaveLoadData::KeepDamagedFile(const std::string& reason) {
  Engine* e = Engine::current();
  // An empty result here means either that there is no engine or that the move failed.
  return e ? KeepDamagedFile(*e, reason) : std::string{};
}

// ---------------------------------------------------------------- with the engine

std::string SaveLoadData::FilePath(Engine& engine) { return engine.app().dataDir().string() + FileName; }

bool SaveLoadData::SaveData(Engine& engine, const GameData& data) {
  const std::string path = FilePath(engine);
  std::string why;
  // The data is encoded in full before writeDataFile is entered.
  if (!writeDataFile(path, encodeSaveFile(data), &why, engine.app().dataSynced())) {
    engine.log().error("Could not save " + path + ": " + why);
    return false;
  }
  return true;
}

SaveFileRead SaveLoadData::ReadFile(Engine& engine) {
  SaveFileRead out;
  const std::string path = FilePath(engine);
  std::string bytes;
  const DataFileResult read = readDataFile(path, kMaxFileBytes, bytes);
  switch (read.status) {
    case DataFileRead::Missing:
      return out;
    case DataFileRead::NoFolder:
    case DataFileRead::Unreadable:
      out.state = SaveFileState::Unreadable;
      out.reason = describe(read);
      return out;
    case DataFileRead::NotRegular:
    case DataFileRead::TooLarge:
      // These count as damage although nothing was decoded: what is there cannot be a save file.
      out.state = SaveFileState::Damaged;
      out.reason = describe(read);
      return out;
    case DataFileRead::Ok:
      break;
  }
  // Decoded into a local because a failed decode leaves its target unspecified; the result gets it
  // only on success.
  GameData data(GameData::Empty{});
  std::string why;
  if (!decodeSaveFile(bytes, data, &why)) {
    out.state = SaveFileState::Damaged;
    // Reasons are worded to follow the file's path, as in "Save file <path> is damaged (...)".
    out.reason = "is damaged (" + why + ")";
    return out;
  }
  out.state = SaveFileState::Loaded;
  out.data = std::move(data);
  return out;
}

std::optional<GameData> SaveLoadData::LoadData(Engine& engine, std::string* damage) {
  SaveFileRead r = ReadFile(engine);
  switch (r.state) {
    case SaveFileState::Loaded:
      return std::move(r.data);
    case SaveFileState::Missing:
      engine.log().error("No File Found");
      return std::nullopt;
    case SaveFileState::Damaged:
    case SaveFileState::Unreadable:
      if (damage) *damage = r.reason;
      else engine.log().error("Save file " + FilePath(engine) + " " + r.reason);
      return std::nullopt;
  }
  return std::nullopt;
}

bool SaveLoadData::FileCheck(Engine& engine) {
  std::error_code ec;
  // The error_code form returns false when the path cannot be examined, instead of throwing. A
  // directory of that name also gives false.
  return fs::is_regular_file(FilePath(engine), ec);
}

std::string SaveLoadData::KeepDamagedFile(Engine& engine, const std::string& reason) {
  const std::string path = FilePath(engine);
  std::string why;
  const std::string aside = moveAsideDamaged(path, &why).string();
  const std::string head = "Save file " + path + " " + reason + "; ";
  DebugLog& log = engine.log();
  if (aside.empty()) {
    // This method only logs that promise; the empty return is what the caller has to act on.
    log.warning(head + "could not move it aside: " + why + "; left as it is, and this session's new game is not saved over it");
    return {};
  }
  log.warning(head + "kept as " + aside + "; starting a new game");
  return aside;
}

}  // namespace vantrel
