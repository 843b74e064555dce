#pragma once
#include <cstddef>
#include <string>

namespace vantrel {

// Checks a packed navigation tile (Detour's tile data, as a bake packs it and the navigation
// cache stores it) before Detour sees it: Detour trusts every count and index in a tile and
// writes and reads out of bounds on a forged one. The tile must be exactly as large as its
// counts say, every polygon, neighbour, detail and bounding-volume index must stay inside
// its arrays, every number must be finite, and it must be a tile our bakes make (one tile at
// the origin of its grid, ground polygons only, no off-mesh connections). False with *why set
// (one line) when it is not.
bool checkNavTile(const unsigned char* data, std::size_t size, std::string* why);

}  // namespace vantrel
