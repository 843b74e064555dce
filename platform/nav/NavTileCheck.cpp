#include "platform/nav/NavTileCheck.h"

#include <DetourNavMesh.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace vantrel {

namespace {

// Detour's layout: the header, then each array in this order, each padded to 4 bytes.
constexpr uint64_t align4(uint64_t n) { return (n + 3) & ~uint64_t{3}; }

// Reads element `i` of an array at byte `offset` without assuming the buffer's alignment.
template <class T>
T element(const unsigned char* data, uint64_t offset, uint64_t i) {
  T out;
  std::memcpy(&out, data + offset + i * sizeof(T), sizeof(T));
  return out;
}

// Coordinates stay within 1000 km of the origin, so that Detour's squared distances stay
// finite (an infinite one leaves its nearest-edge search without an edge).
constexpr float kMaxCoordinate = 1e6f;

bool finite(const float* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

bool inRange(const float* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!(std::fabs(v[i]) <= kMaxCoordinate)) return false;
  return true;
}

}  // namespace

bool checkNavTile(const unsigned char* data, std::size_t size, std::string* why) {
  auto fail = [&](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  if (size < sizeof(dtMeshHeader)) return fail("shorter than a tile header");
  const auto h = element<dtMeshHeader>(data, 0, 0);
  if (h.magic != DT_NAVMESH_MAGIC) return fail("not a navigation tile");
  if (h.version != DT_NAVMESH_VERSION) return fail("a tile of another version");

  const struct {
    const char* name;
    int value;
  } counts[] = {{"polyCount", h.polyCount},           {"vertCount", h.vertCount},
                {"maxLinkCount", h.maxLinkCount},     {"detailMeshCount", h.detailMeshCount},
                {"detailVertCount", h.detailVertCount}, {"detailTriCount", h.detailTriCount},
                {"bvNodeCount", h.bvNodeCount},       {"offMeshConCount", h.offMeshConCount},
                {"offMeshBase", h.offMeshBase}};
  for (const auto& c : counts)
    if (c.value < 0) return fail(std::string(c.name) + " is negative");
  if (h.polyCount < 1) return fail("no polygons");
  if (h.vertCount < 3 || h.vertCount > 0xffff) return fail("vertCount out of range");
  if (h.maxLinkCount < 1) return fail("maxLinkCount is zero");
  if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) return fail("off-mesh connections, which bakes never make");
  if (h.detailMeshCount != h.polyCount) return fail("detailMeshCount differs from polyCount");
  if (h.x != 0 || h.y != 0 || h.layer != 0) return fail("not the tile at the grid's origin");
  const float numbers[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor};
  if (!finite(numbers, 4) || !inRange(h.bmin, 3) || !inRange(h.bmax, 3))
    return fail("a number in the header is not finite or out of range");
  if (!(h.bmax[0] > h.bmin[0]) || !(h.bmax[1] >= h.bmin[1]) || !(h.bmax[2] > h.bmin[2]))
    return fail("the tile's bounds are empty");

  // Offsets and the size the counts make, in 64 bits (counts are below 2^31).
  const uint64_t verts = align4(sizeof(dtMeshHeader));
  const uint64_t polys = verts + align4(uint64_t{12} * static_cast<uint64_t>(h.vertCount));
  const uint64_t links = polys + align4(sizeof(dtPoly) * static_cast<uint64_t>(h.polyCount));
  const uint64_t details = links + align4(sizeof(dtLink) * static_cast<uint64_t>(h.maxLinkCount));
  const uint64_t detailVerts = details + align4(sizeof(dtPolyDetail) * static_cast<uint64_t>(h.detailMeshCount));
  const uint64_t detailTris = detailVerts + align4(uint64_t{12} * static_cast<uint64_t>(h.detailVertCount));
  const uint64_t bvNodes = detailTris + align4(uint64_t{4} * static_cast<uint64_t>(h.detailTriCount));
  const uint64_t offMesh = bvNodes + align4(sizeof(dtBVNode) * static_cast<uint64_t>(h.bvNodeCount));
  const uint64_t end = offMesh + align4(sizeof(dtOffMeshConnection) * static_cast<uint64_t>(h.offMeshConCount));
  if (end != size) {
    return fail("its counts make " + std::to_string(end) + " bytes, the tile has " + std::to_string(size));
  }

  for (uint64_t i = 0; i < static_cast<uint64_t>(h.vertCount); ++i) {
    const auto v = element<std::array<float, 3>>(data, verts, i);
    if (!inRange(v.data(), 3)) return fail("vertex " + std::to_string(i) + " is not finite or out of range");
  }
  for (uint64_t i = 0; i < static_cast<uint64_t>(h.detailVertCount); ++i) {
    const auto v = element<std::array<float, 3>>(data, detailVerts, i);
    if (!inRange(v.data(), 3)) return fail("detail vertex " + std::to_string(i) + " is not finite or out of range");
  }

  for (uint64_t i = 0; i < static_cast<uint64_t>(h.polyCount); ++i) {
    const std::string which = "polygon " + std::to_string(i);
    const auto p = element<dtPoly>(data, polys, i);
    if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) return fail(which + " has " + std::to_string(p.vertCount) + " corners");
    if (p.getType() != DT_POLYTYPE_GROUND) return fail(which + " is not a ground polygon");
    for (int j = 0; j < p.vertCount; ++j) {
      if (p.verts[j] >= h.vertCount) return fail(which + " names vertex " + std::to_string(p.verts[j]) + " of " + std::to_string(h.vertCount));
      const unsigned short n = p.neis[j];
      if (n != 0 && !(n & DT_EXT_LINK) && n - 1 >= h.polyCount) return fail(which + " names neighbour " + std::to_string(n - 1) + " of " + std::to_string(h.polyCount));
    }
    // Its detail mesh: at least one triangle and one edge flagged as the polygon's boundary
    // (Detour's height and nearest-edge searches take a null point without them), vertices
    // and triangles inside the detail arrays, and each triangle's three corners distinct,
    // each one of the polygon's corners or of its own detail vertices.
    const auto d = element<dtPolyDetail>(data, details, i);
    if (uint64_t{d.vertBase} + d.vertCount > static_cast<uint64_t>(h.detailVertCount) ||
        uint64_t{d.triBase} + d.triCount > static_cast<uint64_t>(h.detailTriCount))
      return fail(which + ": its detail mesh lies outside the detail arrays");
    if (d.triCount == 0) return fail(which + " has no detail triangles");
    bool boundary = false;
    for (uint64_t t = d.triBase; t < uint64_t{d.triBase} + d.triCount; ++t) {
      const auto tri = element<std::array<unsigned char, 4>>(data, detailTris, t);
      for (int edge = 0; edge < 3; ++edge) boundary |= ((tri[3] >> (2 * edge)) & DT_DETAIL_EDGE_BOUNDARY) != 0;
      if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2]) return fail(which + ": a detail triangle is degenerate");
      for (int k = 0; k < 3; ++k)
        if (tri[static_cast<size_t>(k)] >= p.vertCount + d.vertCount)
          return fail(which + ": a detail triangle names a corner it does not have");
    }
    // The nearest point off the polygon is searched on the edges flagged as its boundary.
    if (!boundary) return fail(which + ": its detail mesh has no boundary edge");
  }

  if (h.bvNodeCount > 0) {
    // Queries quantise points into the tile's box with this factor into 16 bits.
    for (int a = 0; a < 3; ++a)
      if (!(h.bvQuantFactor > 0) || h.bvQuantFactor * (h.bmax[a] - h.bmin[a]) > 65535.0f)
        return fail("the bounding-volume tree's scale does not fit the tile");
    for (uint64_t k = 0; k < static_cast<uint64_t>(h.bvNodeCount); ++k) {
      const auto node = element<dtBVNode>(data, bvNodes, k);
      // A leaf names a polygon; an inner node skips -i nodes ahead when its box is missed.
      if (node.i >= 0 ? node.i >= h.polyCount
                      : node.i == INT_MIN || k + static_cast<uint64_t>(-static_cast<int64_t>(node.i)) >
                                                 static_cast<uint64_t>(h.bvNodeCount))
        return fail("bounding-volume node " + std::to_string(k) + " points outside the tree");
    }
  }
  return true;
}

}  // namespace vantrel
