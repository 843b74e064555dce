#pragma once
// Reading scene and prefab files, and the checked conversions of their values. A file is
// data from outside: it is read only when it is a regular file of a bounded size, its
// nesting is bounded, a key given twice in one object is an error, and numbers are taken
// only when the field's type holds them. Private to the engine layer's content loading.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/reflect/Value.h"
#include "platform/std/MemoryResource.h"

#include "platform/content/JsonPool.h"

namespace vantrel::scenejson {

using json = PooledJson;

// The largest scene or prefab file read, in bytes.
inline constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
// The deepest nesting of arrays and objects in one file.
inline constexpr std::size_t kMaxJsonDepth = 2048;
// The deepest nesting of objects in a scene, counting those of the prefabs it places.
inline constexpr int kMaxObjectDepth = 500;

class FastParser;

// Reads and parses a file; the document's nodes come from `pool`. On failure *error is one
// line naming the file and the reason. `reader` is the quick reader to use (one of its own
// for this call when null).
bool readFile(const std::filesystem::path& file, json* out, pmr::memory_resource* pool, std::string* error,
              FastParser* reader = nullptr);
// Parses text as read from `file` (named in errors).
bool parseText(const std::string& text, const std::string& file, json* out, pmr::memory_resource* pool,
               std::string* error, FastParser* reader = nullptr);

// Empties a document from the leaves up, before its pool goes. nlohmann's own teardown first
// moves every node of a tree onto a stack of its own; this visits each once, in place.
void release(json& doc);

// What kind of JSON value this is, for error lines ("int", "array", ...).
const char* kind(const json& j);

// An integer that an int holds; none for other values and integers out of range.
std::optional<int> toInt(const json& j);
// Whether j is an array of n numbers.
bool isVector(const json& j, std::size_t n);
// Whether every number of j (a number, or an array of them) fits a float: 1e39 would
// become infinity.
bool fitsFloat(const json& j);

// A call argument that is no reference: true, 3, 0.5, "text" or null (none). False with
// *why for an array or a number out of range.
bool plainValue(const json& j, Value* out, std::string* why);

// The members of an object entry that make its object, found in one walk of its keys (none
// of a value that is no object).
struct EntryKeys {
  const json* name = nullptr;
  const json* tag = nullptr;
  const json* layer = nullptr;
  const json* active = nullptr;
  const json* position = nullptr;
  const json* rotation = nullptr;
  const json* scale = nullptr;
  const json* components = nullptr;
};
EntryKeys entryKeys(const json& entry);

// Whether an object entry may hold this key ("name", "position", "children", ...).
bool isObjectKey(std::string_view key);

// The "name" an object entry gives itself, "?" when it gives none.
std::string nameOf(const json& obj);

}  // namespace vantrel::scenejson
