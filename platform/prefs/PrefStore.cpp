#include "platform/prefs/PrefStore.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/services/DataFile.h"
#include "platform/services/DebugLog.h"

namespace vantrel {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFileVersion = 1;

std::string inQuotes(const std::string& key) { return "\"" + key + "\""; }

// Checks the parsed document and collects its values. Returns the reason when it is not a
// well-formed preferences document.
// Same type as PrefStore's value map.
using ValueMap = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

std::optional<std::string> readDocument(const json& doc, ValueMap& out) {
  if (!doc.is_object()) return "root is not an object";
  const auto version = doc.find("version");
  if (version == doc.end()) return "no version";
  if (!version->is_number_integer()) return "version is not an integer";
  if (version->get<std::int64_t>() != kFileVersion) {
    return "unsupported version " + version->dump();
  }
  for (const char* section : {"ints", "floats", "strings"}) {
    const auto it = doc.find(section);
    if (it != doc.end() && !it->is_object()) return inQuotes(section) + " is not an object";
  }
  auto add = [&](const std::string& key, auto value) -> std::optional<std::string> {
    if (!out.emplace(key, std::move(value)).second) {
      return "key " + inQuotes(key) + " appears in more than one section";
    }
    return std::nullopt;
  };
  if (const auto ints = doc.find("ints"); ints != doc.end()) {
    for (const auto& [key, v] : ints->items()) {
      bool fits = false;
      if (v.is_number_unsigned()) {
        fits = v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
      } else if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        fits = i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
      }
      if (!fits) return "int " + inQuotes(key) + " is not a 32-bit integer";
      if (auto e = add(key, static_cast<int>(v.get<std::int64_t>()))) return e;
    }
  }
  if (const auto floats = doc.find("floats"); floats != doc.end()) {
    for (const auto& [key, v] : floats->items()) {
      const double d = v.is_number() ? v.get<double>() : std::nan("");
      // Range check before narrowing: converting an out-of-range double to float is undefined.
      if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        return "float " + inQuotes(key) + " is not a finite 32-bit number";
      }
      if (auto e = add(key, static_cast<float>(d))) return e;
    }
  }
  if (const auto strings = doc.find("strings"); strings != doc.end()) {
    for (const auto& [key, v] : strings->items()) {
      if (!v.is_string()) return "string " + inQuotes(key) + " is not a string";
      if (auto e = add(key, v.get<std::string>())) return e;
    }
  }
  return std::nullopt;
}

// Parses the file's text, noting every key that an object holds more than once (JSON
// parsers keep the last of them, and so does the store).
std::optional<std::string> parseDocument(const std::string& text, json& doc, std::vector<std::string>& duplicates) {
  std::vector<std::set<std::string>> open;  // the keys of each object being parsed
  std::vector<std::string> path;            // the key leading to each open object
  std::string lastKey;
  auto note = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        path.push_back(open.empty() ? std::string() : lastKey);
        open.emplace_back();
        break;
      case json::parse_event_t::object_end:
        if (!open.empty()) open.pop_back();
        if (!path.empty()) path.pop_back();
        break;
      case json::parse_event_t::key:
        lastKey = parsed.get<std::string>();
        if (!open.empty() && !open.back().insert(lastKey).second)
          duplicates.push_back(inQuotes(lastKey) + (path.back().empty() ? "" : " in " + inQuotes(path.back())));
        break;
      default:
        break;
    }
    return true;
  };
  try {
    doc = json::parse(text, note);
  } catch (const json::parse_error& e) {
    if (text.empty()) return "empty file";
    if (e.byte > text.size()) return "JSON ends early";
    return "not valid JSON at byte " + std::to_string(e.byte);
  } catch (const json::exception&) {
    return "not valid JSON";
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
  keepFile_ = false;
  if (!file_.empty()) load();
}

void PrefStore::load() {
  std::string text;
  const DataFileResult read = readDataFile(file_, kMaxFileBytes, text);
  const std::string name = "Preferences file " + file_.string() + " ";
  std::string head;
  switch (read.status) {
    case DataFileRead::Missing:
      return;
    case DataFileRead::NoFolder:
      // Nothing to keep: the store starts empty and saving says why it fails.
      report(Severity::Error, name + describe(read));
      return;
    case DataFileRead::Unreadable:
      // The player's file may be whole: it stays, and no flush of this session replaces it.
      keepFile_ = true;
      report(Severity::Error, name + describe(read) + "; left as it is, and preferences are not saved over it");
      return;
    case DataFileRead::NotRegular:
    case DataFileRead::TooLarge:
      head = name + describe(read) + "; ";
      break;
    case DataFileRead::Ok: {
      json doc;
      std::vector<std::string> duplicates;
      std::optional<std::string> bad = parseDocument(text, doc, duplicates);
      ValueMap loaded;
      if (!bad) bad = readDocument(doc, loaded);
      if (!bad) {
        values_ = std::move(loaded);
        if (!duplicates.empty()) {
          std::string list = duplicates[0];
          for (size_t i = 1; i < duplicates.size() && i < 5; ++i) list += ", " + duplicates[i];
          if (duplicates.size() > 5) list += " and " + std::to_string(duplicates.size() - 5) + " more";
          report(Severity::Warning, name + "holds keys more than once (" + list + "); the last value of each is kept");
        }
        return;
      }
      head = name + "is damaged (" + *bad + "); ";
      break;
    }
  }

  // Damaged: keep the file for inspection under a name no earlier damaged file has.
  std::string why;
  const fs::path aside = moveAsideDamaged(file_, &why);
  if (aside.empty()) {
    keepFile_ = true;
    report(Severity::Warning, head + "could not move it aside: " + why + "; left as it is, and preferences are not saved over it");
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
  if (!std::isfinite(value)) {
    report(Severity::Warning, "Preference " + inQuotes(key) + " not set: " + std::to_string(value) +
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
  if (!dirty_ || file_.empty()) return true;
  if (keepFile_) {
    // The file could not be read or moved aside at open (said then): while it is there, it
    // is the player's and stays. Once it is gone, saving goes on as usual.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file_, ec))) return false;
    keepFile_ = false;
  }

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

  const std::string failed = "Could not save preferences to " + file_.string() + ": ";
  if (file_.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);  // an error shows up at the write below
  }
  std::string why;
  if (!writeDataFile(file_, text, &why, synced_)) {
    report(Severity::Error, failed + why);
    return false;
  }
  dirty_ = false;
  ++writeCount_;
  return true;
}

}  // namespace vantrel
