#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel {

// Reading and writing the files the game keeps in its data directory (the save file, the
// preference store, the navigation cache). Those files come from disk, so nothing here
// trusts what sits at their paths: a read takes only a regular file up to a size, and a
// write never follows or reuses whatever it finds at the temporary name.

// What reading a data file found.
enum class DataFileRead {
  Ok,          // the bytes are read
  Missing,     // nothing at the path
  NoFolder,    // a folder on the way to the file is not a folder
  NotRegular,  // a directory, FIFO, device, socket or symlink loop: no content of ours
  TooLarge,    // a regular file over the size given
  Unreadable,  // it is there but cannot be read (permissions, I/O error): leave it alone
};

struct DataFileResult {
  DataFileRead status = DataFileRead::Ok;
  // Why, when not Ok and not Missing: "a FIFO", "larger than 8 MiB", "Permission denied",
  // "/d is not a folder" (no file name in it; the caller names the file).
  std::string reason;
};

// The end of a one-line message naming the file: "is not a regular file (a FIFO)", "is too
// large (larger than 8 MiB)", "cannot be read (Permission denied)", "cannot be read: /d is
// not a folder".
std::string describe(const DataFileResult& result);

// Reads the whole file at `path` into `bytes`, when it is a regular file (after symlinks)
// of at most `maxBytes`. Never blocks on a FIFO and never reads more than maxBytes + 1.
DataFileResult readDataFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes);

// "8 MiB", "512 KiB", "100 bytes": a size limit as the messages say it.
std::string sizeText(std::size_t bytes);

// Writes `bytes` as the whole file at `path`, atomically against a crash: the bytes go to
// `path` + `tmpSuffix` (a stale file or symlink left at that name is removed first, then the
// name is created afresh with O_EXCL | O_NOFOLLOW, so a planted link is never followed), are
// synced to disk when `sync` is set, and the file is renamed over `path`. On failure the
// temporary file is removed, *error says what failed ("cannot create <tmp>: <reason>",
// "cannot write <tmp>: ...", "cannot replace it: ...") and false is returned.
bool writeDataFile(const std::filesystem::path& path, std::string_view bytes, std::string* error,
                   bool sync = true, std::string_view tmpSuffix = ".tmp");

// Moves the file at `path` aside to `path` + ".damaged", or ".damaged-N" with N one more
// than the highest N already in its folder, never replacing anything at the new name (the
// move itself refuses to replace). Returns the new path, or empty with *error set.
std::filesystem::path moveAsideDamaged(const std::filesystem::path& path, std::string* error);

}  // namespace vantrel
