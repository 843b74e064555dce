#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "core/GameData.h"

namespace vantrel {

enum class SaveFileState {
  Missing,     // no file: a first run
  Loaded,      // a save-data graph
  Damaged,     // something that is no save data (also a directory, FIFO or device, or too large)
  Unreadable,  // a file that is there but cannot be read (permissions, I/O errors): keep it
};

struct SaveFileRead {
  SaveFileState state = SaveFileState::Missing;
  std::optional<GameData> data;  // when Loaded
  std::string reason;            // when Damaged or Unreadable: "is damaged (...)", "cannot be read (...)"
};

class Engine;

// The save file: where it lives, writing it and reading it back. Static operations only,
// each in two forms: one given the engine whose data directory and debug log it uses (code
// that has an engine passes it), and one without, which uses the current engine and does
// nothing (or returns nothing) without one.
class SaveLoadData {
 public:
  // Joined to the app's data directory by plain concatenation.
  static constexpr const char* FileName = "/Vantrel.Data";

  // The most a save file may hold; a larger file is not read (a new game's file is 2 KiB).
  static constexpr size_t kMaxFileBytes = 8u << 20;

  // The data directory followed by FileName.
  static std::string FilePath();
  static std::string FilePath(Engine& engine);

  // Writes `data` as the whole file. The bytes go to a fresh temporary file beside it (never
  // through a link found at its name) that is synced and then renamed over the old one, so a
  // crash during a save leaves the previous file whole. A failure logs one error line and
  // returns false.
  static bool SaveData(const GameData& data);
  static bool SaveData(Engine& engine, const GameData& data);

  // Reads the file. Without a file: logs the error "No File Found" and returns nothing. A
  // file that is not a save-data graph returns nothing too: with `damage` null that is
  // logged as one error line, otherwise the reason goes to *damage and nothing is logged.
  static std::optional<GameData> LoadData(std::string* damage = nullptr);
  static std::optional<GameData> LoadData(Engine& engine, std::string* damage = nullptr);

  // Reads the file and says what it found; logs nothing. Only a regular file of at most
  // kMaxFileBytes is read.
  static SaveFileRead ReadFile();
  static SaveFileRead ReadFile(Engine& engine);

  // Whether the file exists.
  static bool FileCheck();
  static bool FileCheck(Engine& engine);

  // Moves a damaged file aside to FilePath() + ".damaged", or ".damaged-N" with N past every
  // earlier damaged copy (never replacing one), and logs one warning line saying why
  // (`reason` as SaveFileRead gives it) and where it went. Returns the new path, or empty
  // when the file could not be moved (also said in that line).
  static std::string KeepDamagedFile(const std::string& reason);
  static std::string KeepDamagedFile(Engine& engine, const std::string& reason);
};

}  // namespace vantrel
