#pragma once
#include <string>

#include "platform/serial/NrbfGraph.h"

namespace vantrel::nrbf {

// Writes `graph` as one MS-NRBF stream in the layout of the standard object-graph writer:
// the stream header, then the root and every object it reaches in breadth-first order,
// each written once. Object ids are handed out in order of first encounter, starting with
// the root at 1; a library record goes out (taking the next id) just before the first
// record that names it. The first object of a class carries the class record with member
// names and types, later ones refer to it (ClassWithId). Strings are written in place the
// first time they are met and by reference after that; class objects and arrays are always
// referred to and follow later. Runs of null array elements use the compact null records.
//
// Returns false with a reason in *error (and leaves `out` unspecified) when the graph is
// inconsistent: a bad index, a value that does not fit its declared type, a member list that
// does not match its class.
bool writeGraph(const Graph& graph, std::string& out, std::string* error = nullptr);

}  // namespace vantrel::nrbf
