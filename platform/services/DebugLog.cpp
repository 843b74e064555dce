#include "platform/services/DebugLog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vantrel {

DebugLog::~DebugLog() {
  if (file_) std::fclose(file_);
}

void DebugLog::log(std::string_view message) { append({}, message); }
void DebugLog::warning(std::string_view message) { append("Warning: ", message); }
void DebugLog::error(std::string_view message) { append("Error: ", message); }

std::size_t DebugLog::count(std::string_view exact) const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) { return l == exact; }));
}

void DebugLog::setFile(std::filesystem::path path) {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  filePath_ = std::move(path);
  if (filePath_.empty()) return;
  // "e": close-on-exec, so programs the app starts do not inherit the log file.
  file_ = std::fopen(filePath_.c_str(), "ae");
  if (!file_) {
    const int err = errno;
    std::fprintf(stderr, "Could not open log file %s: %s\n", filePath_.c_str(), std::strerror(err));
  }
}

void DebugLog::append(std::string_view prefix, std::string_view message) {
  std::string line;
  line.reserve(prefix.size() + message.size());
  line.append(prefix);
  line.append(message);
  for (std::size_t i = prefix.size(); i < line.size(); ++i) {
    if (line[i] == '\n' || line[i] == '\r') line[i] = ' ';
  }
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (file_) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // Each line reaches the file at once, so a crash loses nothing already logged.
    std::fflush(file_);
  }
  if (!listener_) {
    lines_.push_back(std::move(line));
    return;
  }
  lines_.push_back(line);
  // The listener gets its own copies: it may log again or replace itself while it runs.
  const Listener listener = listener_;
  listener(line);
}

}  // namespace vantrel
