#pragma once
#include <string>
#include <string_view>

#include "platform/serial/NrbfGraph.h"

namespace vantrel::nrbf {

// Reads one MS-NRBF stream into `graph` (replacing what it held): every record kind an
// object-graph writer produces for data graphs — libraries, class records with and without
// member types, ClassWithId, strings, single-dimensional arrays of every element kind, the
// compact null runs, boxed primitives, references in any order, objects nested in place —
// up to the end record. Objects keep the order in which the stream defines them.
//
// Hostile input is refused, never trusted: every count and length is bounded by the bytes
// left, the values one stream may allocate are limited to a small multiple of its size, in-place
// nesting is limited in depth, and unknown record kinds, remote-call records, undefined
// references or libraries, duplicate ids and bytes after the end record are errors. On failure
// returns false with one line saying what is wrong and at which byte offset.
bool readGraph(std::string_view bytes, Graph& graph, std::string* error = nullptr);

// A name from a stream made fit for a one-line message: control bytes become '?', and
// names longer than 80 bytes are cut with "...".
std::string printable(std::string_view name);

}  // namespace vantrel::nrbf
