/*
 * Reads a file into a JSON document whose nodes come from the caller's pool, and converts its
 * values with range checks. readFile bounds the size, then parseText offers the text to the quick
 * reader and, when that declines, parses again through Builder, whose first refusal becomes the
 * error. The conversions test kind, shape and range before a value is taken, because nlohmann's
 * get casts numbers without a check. The pool must outlive the document.
 */
#include "platform/content/SceneJson.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

#include "platform/content/FastParser.h"

namespace vantrel::scenejson {

namespace {

// Builds the document as nlohmann's own DOM parser would, and also refuses a key given
// twice in one object (the parser would keep the last) and nesting past kMaxJsonDepth.
class Builder {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  explicit Builder(json* root) : root_(root) {}

  // put does not return null, so scalars are accepted as they come; the comparison only makes the
  // bool that the parser expects.
  bool null() { return put(nullptr) != nullptr; }
  bool boolean(bool v) { return put(v) != nullptr; }
  bool number_integer(number_integer_t v) { return put(v) != nullptr; }
  bool number_unsigned(number_unsigned_t v) { return put(v) != nullptr; }
  bool number_float(number_float_t v, const string_t&) { return put(v) != nullptr; }
  bool string(string_t& v) { return put(std::move(v)) != nullptr; }
  bool binary(binary_t&) { return refuse("binary values are not JSON"); }
  bool start_object(std::size_t) { return open(json::value_t::object); }
  bool start_array(std::size_t) { return open(json::value_t::array); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  // The member's slot is made here, so that its value goes in without a second look-up.
  bool key(string_t& k) {
    // The parser reports a key only inside an object, so the innermost level is one.
    auto& members = stack_.back().value->get_ref<json::object_t&>();
    auto [it, fresh] = members.try_emplace(std::move(k));
    if (!fresh) return refuse("the key '" + it->first + "' is given twice in " + path());
    // Map nodes do not move, so the pointer stays good while the value is read.
    slot_ = &*it;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    if (error_.empty()) error_ = std::string("not valid JSON: ") + e.what();
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  // The pointers stay good while a level is open: a parent array grows only after the child open
  // in it has closed, and map nodes stay where they are.
  struct Level {
    json* value;
    const std::string* key;  // where the container sits in its parent (objects only; null otherwise)
  };

  // Places a value at the root, at the end of the open array or in the slot that key() made, and
  // returns where it now lives so that open() can descend into it.
  json* put(json&& v) {
    if (stack_.empty()) {
      *root_ = std::move(v);
      return root_;
    }
    json& parent = *stack_.back().value;
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    json& slot = slot_->second;
    slot = std::move(v);
    return &slot;
  }
  bool open(json::value_t t) {
    // Tested before the push: 2048 open levels pass and the next one is refused.
    if (stack_.size() >= kMaxJsonDepth)
      return refuse("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    // Noted now, because keys inside the new container will move slot_.
    const std::string* where = !stack_.empty() && stack_.back().value->is_object() ? &slot_->first : nullptr;
    json* v = put(json(t));
    stack_.push_back({v, where});
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }
  // Keys quoted from the file may hold any character (a "\n" escape is a line break):
  // control characters become '?' so that the message stays one line.
  bool refuse(std::string why) {
    if (!error_.empty()) return false;
    // The cast matters where char is signed: bytes of UTF-8 text would be negative and count as
    // control characters.
    for (char& c : why)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    error_ = std::move(why);
    return false;
  }
  // Where the parse stands, as "objects[2].children[0]" ("the top level" at the top); past
  // eight levels only the innermost eight, after "...".
  std::string path() const {
    std::string out;
    // Level 0 is the root and has no name. With 9 levels open, 1 to 8 are written; with 12, first
    // is 4 and levels 4 to 11 follow the dots.
    size_t first = stack_.size() > 9 ? stack_.size() - 8 : 1;
    if (first > 1) out = "...";
    for (size_t i = first; i < stack_.size(); ++i) {
      const json& parent = *stack_[i - 1].value;
      // The open child is already in the array, so its index is the size less one.
      if (parent.is_array()) out += "[" + std::to_string(parent.size() - 1) + "]";
      else out += (out.empty() || out == "..." ? "" : ".") + *stack_[i].key;
    }
    return out.empty() ? "the top level" : "'" + out + "'";
  }

  json* root_;
  std::vector<Level> stack_;
  json::object_t::value_type* slot_ = nullptr;  // the member whose key came last
  std::string error_;
};

}  // namespace

bool parseText(const std::string& text, const std::string& file, json* out, pmr::memory_resource* pool,
               std::string* error, FastParser* reader) {
  // Covers both parsers, and puts the former resource back on every way out.
  jsonpool::Scope scope(pool);
  std::unique_ptr<FastParser> own;
  if (!reader) reader = (own = std::make_unique<FastParser>()).get();
  if (reader->parse(text, out)) return true;
  Builder builder(out);
  bool ok = false;
  // A syntax fault reaches Builder's parse_error and comes back as false; the catch handles what
  // json throws besides.
  try {
    ok = json::sax_parse(text, &builder);
  } catch (const json::exception& e) {
    *error = file + ": not valid JSON: " + e.what();
    return false;
  }
  if (!ok) {
    *error = file + ": " + (builder.error().empty() ? std::string("not valid JSON") : builder.error());
    return false;
  }
  return true;
}

bool readFile(const std::filesystem::path& file, json* out, pmr::memory_resource* pool, std::string* error,
              FastParser* reader) {
  namespace fs = std::filesystem;
  const std::string name = file.string();
  // Only a regular file: a FIFO would block for ever, a device would never end.
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    *error = name + ": cannot be read (not a regular file)";
    return false;
  }
  std::uintmax_t size = fs::file_size(file, ec);
  if (ec) {
    *error = name + ": cannot be read";
    return false;
  }
  // Checked before the text buffer is allocated.
  if (size > kMaxFileBytes) {
    *error = name + ": too large (" + std::to_string(size) + " bytes; the most is " + std::to_string(kMaxFileBytes) +
             ")";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = name + ": cannot be read";
    return false;
  }
  std::string text;
  // Reserving first leaves the spare bytes behind the text: a 100-byte file gets room for at least
  // 164, so the quick reader need not copy it.
  text.reserve(static_cast<size_t>(size) + kReadPadding);
  text.resize(static_cast<size_t>(size));
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // If the file became shorter since its size was taken, the unread tail is cut off instead of
  // being parsed as zero bytes.
  text.resize(static_cast<size_t>(in.gcount()));
  return parseText(text, name, out, pool, error, reader);
}

// Children are emptied before their container. Dropping the pool alone would not do, as the
// characters of long strings live on the heap. The recursion is as deep as the document, which
// parsing bounds.
void release(json& doc) {
  if (doc.is_object()) {
    auto& members = doc.get_ref<json::object_t&>();
    for (auto& member : members)
      if (member.second.is_structured()) release(member.second);
    members.clear();
  } else if (doc.is_array()) {
    auto& values = doc.get_ref<json::array_t&>();
    for (json& v : values)
      if (v.is_structured()) release(v);
    values.clear();
  }
}

const char* kind(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "int";
    case json::value_t::number_float: return "float";
    case json::value_t::string: return "string";
    case json::value_t::array: return "array";
    case json::value_t::object: return "object";
    default: return "value";
  }
}

// is_number_integer is true for unsigned values as well, so those are tested first; read as
// signed, a huge one would turn negative. 2147483647 passes, 2147483648 gives none, and so does
// 2.0, which is a float.
std::optional<int> toInt(const json& j) {
  if (j.is_number_unsigned()) {
    auto v = j.get<json::number_unsigned_t>();
    if (v > static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  if (j.is_number_integer()) {
    auto v = j.get<json::number_integer_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  return std::nullopt;
}

// Looks at the shape only; callers check the range with fitsFloat.
bool isVector(const json& j, std::size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (auto& e : j)
    if (!e.is_number()) return false;
  return true;
}

// Values that are no numbers pass, so this does not replace a check of the kind.
bool fitsFloat(const json& j) {
  if (j.is_array()) {
    for (auto& e : j)
      if (!fitsFloat(e)) return false;
    return true;
  }
  if (!j.is_number_float()) return true;  // integers of any size are finite as floats
  double d = j.get<double>();
  // Compared as doubles, where 1e39 is still finite and lies above the float maximum of about
  // 3.4e38.
  return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool plainValue(const json& j, Value* out, std::string* why) {
  if (j.is_boolean()) {
    *out = Value(j.get<bool>());
  } else if (j.is_number_integer()) {
    // Integers are taken before the general number test, which they would also meet: 3 becomes an
    // int, 3.0 a float.
    std::optional<int> i = toInt(j);
    if (!i) {
      *why = "the argument " + j.dump() + " is out of range for an int";
      return false;
    }
    *out = Value(*i);
  } else if (j.is_number()) {
    if (!fitsFloat(j)) {
      *why = "the argument " + j.dump() + " is out of range for a float";
      return false;
    }
    *out = Value(j.get<float>());
  } else if (j.is_string()) {
    *out = Value(j.get<std::string>());
  } else if (j.is_null()) {
    *out = Value();
  } else {
    *why = std::string("an argument cannot be ") + kind(j);
    return false;
  }
  return true;
}

// The pointers lead into entry and are good only while it lives unchanged. A key whose value is
// null still gives a pointer.
EntryKeys entryKeys(const json& entry) {
  EntryKeys keys;
  if (!entry.is_object()) return keys;
  for (const auto& [k, v] : entry.get_ref<const json::object_t&>()) {
    const std::string_view key = k;
    if (key == "name") keys.name = &v;
    else if (key == "tag") keys.tag = &v;
    else if (key == "layer") keys.layer = &v;
    else if (key == "active") keys.active = &v;
    else if (key == "position") keys.position = &v;
    else if (key == "rotation") keys.rotation = &v;
    else if (key == "scale") keys.scale = &v;
    else if (key == "components") keys.components = &v;
  }
  return keys;
}

bool isObjectKey(std::string_view key) {
  static constexpr std::string_view kKeys[] = {"name",  "tag",        "layer",    "active", "position", "rotation",
                                               "scale", "components", "children", "prefab", "overrides"};
  for (std::string_view k : kKeys)
    if (k == key) return true;
  return false;
}

std::string nameOf(const json& obj) {
  // find gives end() for a value that is no object, so such an entry is "?" too.
  auto it = obj.find("name");
  return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string("?");
}

}  // namespace vantrel::scenejson
