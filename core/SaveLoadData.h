#pragma once
#include <optional>
#include <string>

#include "core/GameData.h"

namespace vantrel {

class Engine;

// The save file: where it lives, writing it and reading it back. Static operations only,
// each in two forms: one given the engine whose data directory and debug log it uses (code
// that has an engine passes it), and one without, which uses the current engine and does
// nothing (or returns nothing) without one.
class SaveLoadData {
 public:
  // Joined to the app's data directory by plain concatenation.
  static constexpr const char* FileName = "/Vantrel.Data";

  // The data directory followed by FileName.
  static std::string FilePath();
  static std::string FilePath(Engine& engine);

  // Writes `data` as the whole file. The bytes go to a temporary file beside it that is then
  // renamed over the old one, so a crash during a save leaves the previous file whole.
  // A failure logs one error line and returns false.
  static bool SaveData(const GameData& data);
  static bool SaveData(Engine& engine, const GameData& data);

  // Reads the file. Without a file: logs the error "No File Found" and returns nothing. A
  // file that is not a save-data graph returns nothing too: with `damage` null that is
  // logged as one error line, otherwise the reason goes to *damage and nothing is logged.
  static std::optional<GameData> LoadData(std::string* damage = nullptr);
  static std::optional<GameData> LoadData(Engine& engine, std::string* damage = nullptr);

  // Whether the file exists.
  static bool FileCheck();
  static bool FileCheck(Engine& engine);

  // Moves a damaged file aside to the first free name of FilePath() + ".damaged",
  // ".damaged-2", ... and logs one warning line saying why and where it went. Returns the
  // new path, or empty when the file could not be moved (also said in that line).
  static std::string KeepDamagedFile(const std::string& reason);
  static std::string KeepDamagedFile(Engine& engine, const std::string& reason);
};

}  // namespace vantrel
