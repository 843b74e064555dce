#include "core/SaveLoadData.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/SaveFileFormat.h"
#include "platform/runtime/Engine.h"
#include "platform/services/DataFile.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

DebugLog* engineLog() {
  Engine* e = Engine::current();
  return e ? &e->log() : nullptr;
}

void logError(const std::string& line) {
  if (DebugLog* log = engineLog()) log->error(line);
}

}  // namespace

std::string SaveLoadData::FilePath() {
  Engine* e = Engine::current();
  if (!e) return {};
  return e->app().dataDir().string() + FileName;
}

bool SaveLoadData::SaveData(const GameData& data) {
  if (!Engine::current()) return false;
  const std::string path = FilePath();
  std::string why;
  if (!writeDataFile(path, encodeSaveFile(data), &why)) {
    logError("Could not save " + path + ": " + why);
    return false;
  }
  return true;
}

SaveFileRead SaveLoadData::ReadFile() {
  SaveFileRead out;
  if (!Engine::current()) return out;
  const std::string path = FilePath();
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
      out.state = SaveFileState::Damaged;
      out.reason = describe(read);
      return out;
    case DataFileRead::Ok:
      break;
  }
  GameData data(GameData::Empty{});
  std::string why;
  if (!decodeSaveFile(bytes, data, &why)) {
    out.state = SaveFileState::Damaged;
    out.reason = "is damaged (" + why + ")";
    return out;
  }
  out.state = SaveFileState::Loaded;
  out.data = std::move(data);
  return out;
}

std::optional<GameData> SaveLoadData::LoadData(std::string* damage) {
  if (!Engine::current()) return std::nullopt;
  SaveFileRead r = ReadFile();
  switch (r.state) {
    case SaveFileState::Loaded:
      return std::move(r.data);
    case SaveFileState::Missing:
      logError("No File Found");
      return std::nullopt;
    case SaveFileState::Damaged:
    case SaveFileState::Unreadable:
      if (damage) *damage = r.reason;
      else logError("Save file " + FilePath() + " " + r.reason);
      return std::nullopt;
  }
  return std::nullopt;
}

bool SaveLoadData::FileCheck() {
  if (!Engine::current()) return false;
  std::error_code ec;
  return fs::is_regular_file(FilePath(), ec);
}

std::string SaveLoadData::KeepDamagedFile(const std::string& reason) {
  const std::string path = FilePath();
  if (path.empty()) return {};
  std::string why;
  const std::string aside = moveAsideDamaged(path, &why).string();
  const std::string head = "Save file " + path + " " + reason + "; ";
  DebugLog* log = engineLog();
  if (aside.empty()) {
    if (log) log->warning(head + "could not move it aside: " + why + "; left as it is, and this session's new game is not saved over it");
    return {};
  }
  if (log) log->warning(head + "kept as " + aside + "; starting a new game");
  return aside;
}

}  // namespace vantrel
