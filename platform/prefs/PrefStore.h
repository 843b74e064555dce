#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace vantrel {

class DebugLog;

// Persistent preferences: ints, floats and strings by case-sensitive key. Each key holds one
// value of one type; writing a key with another type replaces it. Reading a key with another
// type than it holds, or a key that is absent, returns the given default (the type's zero
// unless one is passed).
//
// The values live in memory; flush() writes them to the file given to open() when anything
// changed since the last successful flush. The write is atomic against a crash of the
// process: the data goes to a fresh "<file>.tmp" (never through a link found there), is
// synced to disk and is then renamed over the file.
//
// Only a regular file of at most kMaxFileBytes is read. A damaged file (not JSON, wrong shape
// or wrong value types, too large, or a directory, FIFO, device or other non-file at the
// path) is moved aside to "<file>.damaged" (or ".damaged-N", N past every earlier one, never
// replacing one), one warning line is logged, and the store starts empty. A file that is
// there but cannot be read (permissions, I/O errors), or that cannot be moved aside, is left
// as it is with one error line; the store starts empty, and flush() does not replace that
// file while it is there. Keys an object holds twice give one warning; the last value of
// each is kept. Nothing here throws to callers.
//
// Messages go to the DebugLog given at construction, or to stderr when there is none.
class PrefStore {
 public:
  static constexpr std::size_t kMaxFileBytes = 8u << 20;

  explicit PrefStore(DebugLog* log = nullptr);
  // Does not flush: the owner flushes at the points it chooses (scene loads, normal exit).
  ~PrefStore() = default;
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Makes `file` the store's file and replaces the values in memory by its contents
  // (empty when the file does not exist or is damaged). Values set before open() and not
  // flushed to a previous file are dropped.
  void open(std::filesystem::path file);
  const std::filesystem::path& file() const { return file_; }
  // Whether a flush syncs the file to disk before it replaces the old one (the default).
  void setSynced(bool on) { synced_ = on; }

  int getInt(const std::string& key, int def = 0) const;
  float getFloat(const std::string& key, float def = 0.0f) const;
  std::string getString(const std::string& key, std::string def = {}) const;

  void setInt(const std::string& key, int value);
  // A NaN or infinite value cannot be stored (the file could not hold it): the key keeps its
  // old value and one line is logged.
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, std::string value);

  bool hasKey(const std::string& key) const;
  using Value = std::variant<int, float, std::string>;
  // Visits every key and its value, in key order.
  template <class F>
  void forEach(F&& visit) const {
    for (const auto& [key, value] : values_) visit(key, value);
  }
  void deleteKey(const std::string& key);
  void deleteAll();
  std::size_t size() const { return values_.size(); }

  // Writes the file if anything changed since the last successful flush. Returns true when
  // the file is up to date afterwards (also when nothing needed writing, or when no file was
  // opened: then the store is memory-only and flush does nothing). On an I/O failure it logs
  // one line, removes the temporary file, keeps every value in memory (still marked changed,
  // so the next flush tries again) and returns false. It also returns false, writing
  // nothing, while a file that could not be read at open() is still there.
  bool flush();
  bool dirty() const { return dirty_; }
  // How many times flush() has written the file (for tests and diagnostics).
  std::size_t writeCount() const { return writeCount_; }

 private:
  enum class Severity { Warning, Error };

  template <class T>
  void set(const std::string& key, T value);
  void load();
  void report(Severity severity, const std::string& line) const;

  DebugLog* log_;
  std::filesystem::path file_;
  bool synced_ = true;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool keepFile_ = false;  // the file at file_ could not be read or moved aside: never replace it
  std::size_t writeCount_ = 0;
};

}  // namespace vantrel
