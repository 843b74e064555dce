/*
 * Holds typed preferences in memory and mirrors them to a versioned JSON file. open() drops the
 * current values and loads the file; after that, getters and setters touch only values_, and
 * dirty_ records whether anything changed. flush() writes the whole map and clears dirty_ only
 * once the new file is in place, so changes not flushed before another open() are lost. A file
 * that cannot be read or parsed is reported and renamed aside if possible, and the store starts
 * empty.
 */
#include "platform/prefs/PrefStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/services/DebugLog.h"

namespace vantrel {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFileVersion = 1;

std::string errnoText(int err) { return std::strerror(err); }

// Missing is kept apart from Failed because an absent file is a normal first start, while a failed
// read sends the file down the damaged path.
enum class ReadResult { Ok, Missing, Failed };

// Reads the whole file. On failure `error` says why (errno text or "is a directory").
ReadResult readFile(const fs::path& path, std::string& text, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) return ReadResult::Missing;
    error = "unreadable: " + errnoText(err);
    return ReadResult::Failed;
  }
  struct stat st {};
  // Opening a directory for reading succeeds, so it has to be caught here to give a clear reason.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    error = "unreadable: is a directory";
    return ReadResult::Failed;
  }
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      // Zero bytes mean end of file. A read interrupted by a signal matches no branch and is
      // simply tried again.
      break;
    } else if (errno != EINTR) {
      const int err = errno;
      ::close(fd);
      error = "unreadable: " + errnoText(err);
      return ReadResult::Failed;
    }
  }
  ::close(fd);
  return ReadResult::Ok;
}

// write() may accept only part of the data: if 4 of 10 bytes go out, the next round sends the
// other 6. On false, errno still holds the cause, which flush() reports.
bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string quoted(const std::string& key) { return "\"" + key + "\""; }

// Checks the parsed document and collects its values. Returns the reason when it is not a
// well-formed preferences document.
// Same type as PrefStore's value map.
using ValueMap = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

// Returns nullopt for a good document. On failure `out` may already hold some values, so the
// caller passes a scratch map.
std::optional<std::string> readDocument(const json& doc, ValueMap& out) {
  if (!doc.is_object()) return "root is not an object";
  const auto version = doc.find("version");
  if (version == doc.end()) return "no version";
  if (!version->is_number_integer()) return "version is not an integer";
  if (version->get<std::int64_t>() != kFileVersion) {
    return "unsupported version " + version->dump();
  }
  // A section may be absent, but one that is present must be an object.
  for (const char* section : {"ints", "floats", "strings"}) {
    const auto it = doc.find(section);
    if (it != doc.end() && !it->is_object()) return quoted(section) + " is not an object";
  }
  // A key has one type across all sections, so a second emplace of the same key makes the document
  // invalid.
  auto add = [&](const std::string& key, auto value) -> std::optional<std::string> {
    if (!out.emplace(key, std::move(value)).second) {
      return "key " + quoted(key) + " appears in more than one section";
    }
    return std::nullopt;
  };
  if (const auto ints = doc.find("ints"); ints != doc.end()) {
    for (const auto& [key, v] : ints->items()) {
      bool fits = false;
      // Unsigned numbers also count as integers in this library, so they are tested first. Read as
      // signed, 18446744073709551615 would turn into -1 and pass the range check.
      if (v.is_number_unsigned()) {
        fits = v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
      } else if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        fits = i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
      }
      if (!fits) return "int " + quoted(key) + " is not a 32-bit integer";
      if (auto e = add(key, static_cast<int>(v.get<std::int64_t>()))) return e;
    }
  }
  if (const auto floats = doc.find("floats"); floats != doc.end()) {
    for (const auto& [key, v] : floats->items()) {
      // Anything that is not a number becomes NaN, so the finite test below rejects it too. A
      // whole number such as 3 is accepted as 3.0.
      const double d = v.is_number() ? v.get<double>() : std::nan("");
      // Range check before narrowing: converting an out-of-range double to float is undefined.
      if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        return "float " + quoted(key) + " is not a finite 32-bit number";
      }
      if (auto e = add(key, static_cast<float>(d))) return e;
    }
  }
  if (const auto strings = doc.find("strings"); strings != doc.end()) {
    for (const auto& [key, v] : strings->items()) {
      if (!v.is_string()) return "string " + quoted(key) + " is not a string";
      if (auto e = add(key, v.get<std::string>())) return e;
    }
  }
  return std::nullopt;
}

}  // namespace

PrefStore::PrefStore(DebugLog* log) : log_(log) {}

void PrefStore::report(Severity severity, const std::string& line) const {
  // Without a log, messages go to stderr with the severity written in front.
  if (log_) {
    if (severity == Severity::Warning) {
      log_->warning(line);
    } else {
      log_->error(line);
    }
    return;
  }
  std::fprintf(stderr, "%s%s\n", severity == Severity::Warning ? "Warning: " : "Error: ", line.c_str());
}

void PrefStore::open(fs::path file) {
  file_ = std::move(file);
  values_.clear();
  dirty_ = false;
  // An empty path gives a store that lives in memory only: nothing is loaded, and flush() succeeds
  // without writing.
  if (!file_.empty()) load();
}

void PrefStore::load() {
  std::string text;
  std::string reason;
  switch (readFile(file_, text, reason)) {
    case ReadResult::Missing:
      return;
    case ReadResult::Failed:
      // Each break out of this switch leads to the damaged-file handling below; the two returns
      // skip it.
      break;
    case ReadResult::Ok: {
      json doc;
      try {
        doc = json::parse(text);
      } catch (const json::parse_error& e) {
        // Empty text is tested first because it would also match the next case. Byte positions
        // count from 1, so one beyond the size means the parser ran out of input, as with a file
        // cut off half way.
        if (text.empty()) {
          reason = "empty file";
        } else if (e.byte > text.size()) {
          reason = "JSON ends early";
        } else {
          reason = "not valid JSON at byte " + std::to_string(e.byte);
        }
        break;
      } catch (const json::exception&) {
        reason = "not valid JSON";
        break;
      }
      ValueMap loaded;
      if (auto bad = readDocument(doc, loaded)) {
        reason = *bad;
        break;
      }
      // Values are taken over only after the whole document has passed, so a bad entry near the
      // end cannot leave half a set loaded.
      values_ = std::move(loaded);
      return;
    }
  }

  // Damaged: keep the file for inspection under a name no earlier damaged file has.
  fs::path aside;
  for (int n = 1; n < 100000; ++n) {
    fs::path candidate = file_;
    // The names run .damaged, .damaged-2, .damaged-3 and so on.
    candidate += n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as a taken
    // name.
    if (!fs::exists(fs::symlink_status(candidate, ec))) {
      aside = std::move(candidate);
      break;
    }
  }
  const std::string head = "Preferences file " + file_.string() + " is damaged (" + reason + "); ";
  if (aside.empty()) {
    report(Severity::Warning, head + "could not move it aside: no free name");
    return;
  }
  if (::rename(file_.c_str(), aside.c_str()) != 0) {
    report(Severity::Warning, head + "could not move it aside: " + errnoText(errno));
    return;
  }
  report(Severity::Warning, head + "moved aside to " + aside.string());
}

int PrefStore::getInt(const std::string& key, int def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  // A key stored under another type gives the default, just like a missing key; getInt does not
  // convert a stored float.
  return v ? *v : def;
}

float PrefStore::getFloat(const std::string& key, float def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string PrefStore::getString(const std::string& key, std::string def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

template <class T>
void PrefStore::set(const std::string& key, T value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(key, Value(std::in_place_type<T>, std::move(value)));
    dirty_ = true;
    return;
  }
  // Setting the same value with the same type leaves dirty_ alone, which spares flush() a needless
  // write. A different type falls through and replaces the old value.
  if (const T* current = std::get_if<T>(&it->second); current && *current == value) return;
  it->second.template emplace<T>(std::move(value));
  dirty_ = true;
}

void PrefStore::setInt(const std::string& key, int value) { set(key, value); }

void PrefStore::setFloat(const std::string& key, float value) {
  // JSON has no NaN or infinity: the library would write null, and readDocument would then reject
  // the whole file on the next load.
  if (!std::isfinite(value)) {
    report(Severity::Warning, "Preference " + quoted(key) + " not set: " + std::to_string(value) +
                                  " is not a finite number");
    return;
  }
  set(key, value);
}

void PrefStore::setString(const std::string& key, std::string value) { set(key, std::move(value)); }

bool PrefStore::hasKey(const std::string& key) const { return values_.find(key) != values_.end(); }

void PrefStore::deleteKey(const std::string& key) {
  // Deleting a key that is not there changes nothing and so causes no write.
  if (values_.erase(key) != 0) dirty_ = true;
}

void PrefStore::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool PrefStore::flush() {
  // Having nothing to write counts as success and does not raise writeCount_.
  if (!dirty_ || file_.empty()) return true;

  // Made as objects from the start so that an empty section is written as {}; a default json value
  // would be null, which readDocument refuses.
  json ints = json::object();
  json floats = json::object();
  json strings = json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      ints[key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      // Stored as the double of the float: reading it back and narrowing gives the same float.
      floats[key] = static_cast<double>(*f);
    } else {
      strings[key] = std::get<std::string>(value);
    }
  }
  json doc = {{"version", kFileVersion}, {"ints", std::move(ints)}, {"floats", std::move(floats)},
              {"strings", std::move(strings)}};
  // Keys and strings that are not valid UTF-8 cannot go into JSON as they are: the bad bytes
  // are written as U+FFFD rather than failing the whole save.
  std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace);
  text += '\n';

  fs::path tmp = file_;
  // The temporary file sits beside the target because rename() cannot move a file across file
  // systems.
  tmp += ".tmp";
  const std::string failed = "Could not save preferences to " + file_.string() + ": ";
  if (file_.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);  // an error shows up at open below
  }
  // O_TRUNC clears whatever an interrupted save may have left under this name.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    report(Severity::Error, failed + "cannot create " + tmp.string() + ": " + errnoText(errno));
    return false;
  }
  const bool written = writeAll(fd, text);
  // Saved before close(), which may overwrite errno. The report below uses this value if writing
  // failed, otherwise the one from close().
  const int writeErr = errno;
  // Some file systems report a failed write only at close, so its result counts before the old
  // file is replaced.
  const bool closed = ::close(fd) == 0;
  const int closeErr = errno;
  if (!written || !closed) {
    ::unlink(tmp.c_str());
    report(Severity::Error,
           failed + "cannot write " + tmp.string() + ": " + errnoText(written ? closeErr : writeErr));
    return false;
  }
  // rename(2) replaces the file in one step: a crash leaves either the old or the new file.
  if (::rename(tmp.c_str(), file_.c_str()) != 0) {
    // Saved because unlink() may change errno.
    const int err = errno;
    ::unlink(tmp.c_str());
    report(Severity::Error, failed + "cannot replace it: " + errnoText(err));
    return false;
  }
  // The failure paths above return before this, so the changes stay dirty and a later flush()
  // tries again.
  dirty_ = false;
  ++writeCount_;
  return true;
}

}  // namespace vantrel
