#pragma once
// The save file's bytes: the GameData graph as an MS-NRBF stream, both ways. No file access
// and no engine: SaveLoadData does the file, the fuzz target and the benchmark call these.
#include <string>
#include <string_view>
#include <vector>

#include "core/GameData.h"
#include "platform/serial/NrbfGraph.h"

namespace vantrel {

// The library every save-data class belongs to in the file.
inline constexpr const char* kSaveLibraryName = "Vantrel.Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The save classes as the file describes them, in the order GameData, PlayerData,
// CharacterData, WeaponData, WeaponCategoriesData, WeaponSelectionData, EpisodeData, LevelData;
// members in file order, library index 0.
const std::vector<nrbf::ClassInfo>& saveClasses();

// The graph as a stream: GameData the root, each record one class object, each vector an
// array of class references, the strings string objects (equal texts written once).
// Graphs whose records each sit in one slot are written straight from `data`
// (writeSaveStream); others through encodeSaveFileByGraph. The bytes are the same.
std::string encodeSaveFile(const GameData& data);

// The general way, for every graph: an nrbf::Graph first, then nrbf::writeGraph.
std::string encodeSaveFileByGraph(const GameData& data);

// Reads a stream back. Accepts what any conforming writer produces for this graph (members
// matched by name, compact records, shared objects); refuses other classes, other
// libraries, members of the wrong type, missing or extra members and null objects where a
// record is required. On failure returns false with one line in *error; `out` is then
// unspecified. The usual layout is read straight into `out` (readSaveStream); any other
// stream goes through decodeSaveFileByGraph.
bool decodeSaveFile(std::string_view bytes, GameData& out, std::string* error = nullptr);

// The general way, for every stream: the reader's object graph first (nrbf::readGraph), then
// the records from it. Same results and errors as decodeSaveFile; tests compare the two.
bool decodeSaveFileByGraph(std::string_view bytes, GameData& out, std::string* error = nullptr);

}  // namespace vantrel
