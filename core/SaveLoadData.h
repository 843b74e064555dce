#pragma once
#include <optional>
#include <string>

#include "core/GameData.h"

namespace vantrel {

// The save file: where it lives, writing it and reading it back. Static operations only;
// they reach the data directory and the debug log through the current engine and do
// nothing (or return nothing) without one.
class SaveLoadData {
 public:
  // Joined to the app's data directory by plain concatenation.
  static constexpr const char* FileName = "/Vantrel.Data";

  // The data directory followed by FileName.
  static std::string FilePath();

  // Writes `data` as the whole file. The bytes go to a temporary file beside it that is then
  // renamed over the old one, so a crash during a save leaves the previous file whole.
  // A failure logs one error line and returns false.
  static bool SaveData(const GameData& data);

  // Reads the file. Without a file: logs the error "No File Found" and returns nothing. A
  // file that is not a save-data graph returns nothing too: with `damage` null that is
  // logged as one error line, otherwise the reason goes to *damage and nothing is logged.
  static std::optional<GameData> LoadData(std::string* damage = nullptr);

  // Whether the file exists.
  static bool FileCheck();

  // Moves a damaged file aside to the first free name of FilePath() + ".damaged",
  // ".damaged-2", ... and logs one warning line saying why and where it went. Returns the
  // new path, or empty when the file could not be moved (also said in that line).
  static std::string KeepDamagedFile(const std::string& reason);
};

}  // namespace vantrel
