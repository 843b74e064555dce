#pragma once
// The save file's bytes: the GameData graph as an MS-NRBF stream, both ways. No file access
// and no engine: SaveLoadData does the file, the fuzz target and the benchmark call these.
#include <string>
#include <string_view>

#include "core/GameData.h"

namespace vantrel {

// The library every save-data class belongs to in the file.
inline constexpr const char* kSaveLibraryName = "Vantrel.Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The graph as a stream: GameData the root, each record one class object, each vector an
// array of class references, the strings string objects (equal texts written once).
std::string encodeSaveFile(const GameData& data);

// Reads a stream back. Accepts what any conforming writer produces for this graph (members
// matched by name, compact records, shared objects); refuses other classes, other
// libraries, members of the wrong type, missing or extra members and null objects where a
// record is required. On failure returns false with one line in *error; `out` is then
// unspecified.
bool decodeSaveFile(std::string_view bytes, GameData& out, std::string* error = nullptr);

}  // namespace vantrel
