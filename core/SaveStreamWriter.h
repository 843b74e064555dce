#pragma once
// The save file written straight from a GameData: the bytes that encodeSaveFile's graph and
// the general writer (nrbf::writeGraph) give, without building the graph in between.
#include <string>

#include "core/GameData.h"

namespace vantrel {

// Writes `data` into `out` as the general way would, byte for byte: the same objects in the
// same breadth-first order, the same ids (spent ids included), equal texts sharing a string
// object as encodeSaveFile's graph shares them. Takes only graphs in which every record
// sits in one slot and no one else holds it (each slot's pointer is its record's only
// owner); returns false for any other, leaving `out` unspecified, and the caller writes it
// the general way.
bool writeSaveStream(const GameData& data, std::string& out);

}  // namespace vantrel
