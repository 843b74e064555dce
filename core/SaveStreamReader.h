#pragma once
// The save file's usual layout read straight into a GameData: one pass over the bytes, no
// object graph in between. decodeSaveFile tries it first and takes the general reader
// (graph, then records) for anything else.
#include <string_view>

#include "core/GameData.h"

namespace vantrel {

// Reads `bytes` into `out` when the stream has the layout that object-graph writers give a
// save file: the one library record (id 2) before the first class, each class record
// exactly as the save classes are (same names, members, order and types; later objects of a
// class by ClassWithId), every record and array referred to once before it comes, strings
// in place the first time and by reference after that, and null slots in arrays only.
//
// Returns true only for a stream that the general reader and decoder would also accept, with
// the same GameData: every bound they apply (the value budgets) is applied here too. Returns
// false, with `out` unspecified, for every other stream, damaged or merely laid out another
// way (shared records, forward strings, nested objects, other record kinds); the caller then
// reads it the general way, which also words the error.
bool readSaveStream(std::string_view bytes, GameData& out);

}  // namespace vantrel
