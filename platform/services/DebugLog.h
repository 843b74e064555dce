#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

// The engine's debug log: one stored line per message, readable by tests and the scenario
// runner, optionally echoed to stderr and appended to a log file.
//
// Every message becomes exactly one line: embedded '\n' and '\r' are replaced by spaces.
// warning() and error() store their line with the prefix "Warning: " / "Error: ", and that
// prefixed text is what lines(), count(), contains(), the echo, the file and the listener see.
class DebugLog {
 public:
  using Listener = std::function<void(const std::string& line)>;

  DebugLog() = default;
  ~DebugLog();
  DebugLog(const DebugLog&) = delete;
  DebugLog& operator=(const DebugLog&) = delete;

  void log(std::string_view message);
  void warning(std::string_view message);  // stored as "Warning: <message>"
  void error(std::string_view message);    // stored as "Error: <message>"

  // Every line since construction or the last clear(), oldest first.
  const std::vector<std::string>& lines() const { return lines_; }
  // How many stored lines equal `exact` as a whole (prefix included).
  std::size_t count(std::string_view exact) const;
  bool contains(std::string_view exact) const { return count(exact) != 0; }

  // Echo each new line to stderr (default on).
  void setEcho(bool on) { echo_ = on; }
  bool echo() const { return echo_; }

  // Append each new line to `path` (opened once, here, in append mode). An empty path closes
  // the current file. If the file cannot be opened this is said once on stderr and the log
  // goes on without a file; lines are never lost from lines().
  void setFile(std::filesystem::path path);
  const std::filesystem::path& file() const { return filePath_; }

  // Called with each new line after it is stored. An empty function removes the listener.
  void setListener(Listener listener) { listener_ = std::move(listener); }

  // The trace of skipped steps (see runtime/Guard.h): off by default, so the game's own
  // lines are all the log holds; a level designer switches it on to see every step that
  // did nothing for want of a reference, one "Skipped: ..." line each.
  void setTraceSkippedSteps(bool on) { traceSkipped_ = on; }
  bool traceSkippedSteps() const { return traceSkipped_; }

  // Forgets the stored lines; echo, file and listener stay as they are.
  void clear() { lines_.clear(); }

 private:
  void append(std::string_view prefix, std::string_view message);

  std::vector<std::string> lines_;
  bool echo_ = true;
  bool traceSkipped_ = false;
  std::filesystem::path filePath_;
  std::FILE* file_ = nullptr;
  Listener listener_;
};

}  // namespace vantrel
