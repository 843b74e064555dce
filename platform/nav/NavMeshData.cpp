/*
 * Turns triangle geometry into a single-tile Detour navigation mesh and answers path and
 * nearest-point queries on it. Baking derives a voxel configuration from the agent settings, runs
 * Recast from heightfield to polygon mesh and packs the result into one tile. A fresh tile and a
 * cached one, which is checked first, go through the same opening step, which hands the bytes to
 * Detour and sets up the query object. The cache inputs use the same vertex list and voxel
 * configuration as the bake, so both must keep deriving them from the same helpers.
 */
#include "platform/nav/NavMeshData.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/nav/DetourMesh.h"
#include "platform/nav/NavTileCheck.h"

namespace vantrel {

namespace {

// A corridor longer than this is cut off, so its last polygon is not the target's and
// calculatePath reports Partial.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 512;
// Size of the node pool of one search; a search that runs out ends at the best polygon found so
// far, again a Partial path.
constexpr int kQueryNodes = 8192;
constexpr unsigned short kWalkableFlag = 1;  // area 0, bit 0 of an area mask
// The side of the navigation grid's one cell: more than the world (tiles keep their
// coordinates within 1000 km of the origin, see NavTileCheck).
constexpr float kTileSpan = 4e6f;

// Frees what Recast allocates when the bake leaves its scope.
template <class T, void (*Free)(T*)>
struct RcHandle {
  T* p;
  explicit RcHandle(T* ptr) : p(ptr) {}
  ~RcHandle() { Free(p); }
  // A copy would free the same Recast object twice.
  RcHandle(const RcHandle&) = delete;
  RcHandle& operator=(const RcHandle&) = delete;
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
};


// Raise when the bake's steps change in a way the configuration below does not show: cached
// meshes made by the old steps then no longer match.
constexpr unsigned kBakeVersion = 1;

std::vector<float> flatVertices(const NavGeometry& geometry) {
  std::vector<float> verts;
  verts.reserve(geometry.vertices.size() * 3);
  for (Vector3 v : geometry.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  return verts;
}

// The most voxel columns a bake may have, and along one side. The heightfield costs about a
// hundred bytes a column, so the bound keeps a bake under half a gigabyte; the game's own
// sites have at most 400 x 400.
constexpr double kMaxGridCells = 4096.0 * 1024;
// The two limits work together: 8192 x 512 columns is exactly the cell limit, while 8192 x 513 is
// refused.
constexpr double kMaxGridSide = 8192;

// Columns along one side of the grid, as Recast counts them (NaN or infinite for a
// geometry or cell size that is not finite).
double gridSide(float min, float max, float cs) {
  // Rounds to the nearest whole cell: 10.2 m at 0.25 m gives floor(40.8 + 0.5) = 41. Widening
  // `max` first keeps the difference of two huge floats from overflowing.
  return std::floor((static_cast<double>(max) - min) / cs + 0.5);
}

// The voxel configuration of a bake of `verts` for settings `s`.
rcConfig voxelConfig(const std::vector<float>& verts, const NavBakeSettings& s) {
  const int nv = static_cast<int>(verts.size() / 3);
  rcConfig cfg;
  // bakeInputs copies this struct as raw bytes, so fields not set below must be zero rather than
  // stray memory. It also leaves the horizontal bounds at zero when there are no vertices.
  std::memset(&cfg, 0, sizeof(cfg));
  // With the default settings (radius 0.5, height 2.0, step 0.4) cs is 0.25 and ch 0.125, which
  // gives walkableHeight 16, walkableClimb 3 (from 3.2) and walkableRadius 2.
  cfg.cs = s.cellSize > 0 ? s.cellSize : std::max(0.05f, s.agentRadius * 0.5f);
  cfg.ch = std::clamp(cfg.cs * 0.5f, 0.05f, 0.2f);
  cfg.walkableSlopeAngle = std::clamp(s.maxSlope, 0.0f, 89.0f);
  // Height and radius round up and the climb rounds down, so voxel rounding never credits the
  // agent with a tighter fit or a higher step than its settings. Recast needs a height of at least
  // 3 cells.
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
  cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.stepHeight / cfg.ch)));
  cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
  // The limit is 12 m expressed in cells, 48 at 0.25 m. Cells wider than 12 m make it 0, which
  // turns edge splitting off in Recast.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas count cells, so their size in the world changes with cs: 8 cells of 0.25 m are
  // half a square metre.
  cfg.minRegionArea = 8;
  cfg.mergeRegionArea = 400;
  // Detour's own limit on corners per polygon; dtCreateNavMeshData refuses more.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  if (nv > 0) rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  cfg.bmax[1] += s.agentHeight;  // headroom above the highest floor
  // Recast converts the grid's size to int unchecked: a grid past the bounds is marked -1.
  const double width = gridSide(cfg.bmin[0], cfg.bmax[0], cfg.cs), height = gridSide(cfg.bmin[2], cfg.bmax[2], cfg.cs);
  if (std::isfinite(width) && std::isfinite(height) && width <= kMaxGridSide && height <= kMaxGridSide &&
      width * height <= kMaxGridCells)
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  else
    cfg.width = cfg.height = -1;
  return cfg;
}

template <class T>
void appendBytes(std::vector<unsigned char>& out, const T* data, size_t count) {
  const size_t at = out.size(), n = count * sizeof(T);
  // An empty vector may give a null data pointer, which must not reach memcpy.
  if (n == 0) return;
  out.resize(at + n);
  std::memcpy(out.data() + at, data, n);
}

}  // namespace

// Defined here because the header only forward-declares DetourMesh, and unique_ptr needs the
// complete type to delete it.
NavMeshData::~NavMeshData() = default;

// Half sizes of the search box around a point. The default agent gets 1 m across and 2 m up or
// down; a radius of 0.8 widens it to 1.6 m.
Vector3 NavMeshData::searchExtents() const {
  float across = std::max(1.0f, settings_.agentRadius * 2);
  return {across, settings_.agentHeight, across};
}

// Each Recast stage reads what the one before it built, so their order is fixed. `error` is
// written only on failure; a successful bake leaves the caller's string as it was.
std::unique_ptr<NavMeshData> NavMeshData::bake(const NavGeometry& geometry, const NavBakeSettings& s,
                                               std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<NavMeshData> {
    if (error) *error = why;
    return nullptr;
  };
  if (geometry.empty()) return fail("no geometry to bake");
  // The negated comparisons also refuse NaN, which would pass a plain `< 0` test.
  if (!(s.agentRadius >= 0) || !(s.agentHeight > 0)) return fail("the agent needs a positive height");

  const std::vector<float> verts = flatVertices(geometry);
  const int nv = static_cast<int>(geometry.vertices.size());
  const int nt = geometry.triangleCount();
  const int* tris = geometry.triangles.data();

  rcConfig cfg = voxelConfig(verts, s);
  // A width of -1 is voxelConfig's mark for a grid it would not size; the sides are computed again
  // here only to word the error.
  if (cfg.width < 0) {
    const double w = gridSide(cfg.bmin[0], cfg.bmax[0], cfg.cs), h = gridSide(cfg.bmin[2], cfg.bmax[2], cfg.cs);
    if (!std::isfinite(w) || !std::isfinite(h)) return fail("the geometry or the voxel size is not a finite number");
    char why[200];
    std::snprintf(why, sizeof why,
                  w < 1e9 && h < 1e9 ? "the voxel grid would be %.0f x %.0f cells of %g m (at most %.0f cells, %.0f a "
                                       "side); use a larger voxelSize"
                                     : "the voxel grid would be %.3g x %.3g cells of %g m (at most %.0f cells, %.0f a "
                                       "side); use a larger voxelSize",
                  w, h, static_cast<double>(cfg.cs), kMaxGridCells, kMaxGridSide);
    return fail(why);
  }
  // An extent under half a cell rounds to no columns: 0.1 m at 0.25 m gives floor(0.9) = 0.
  if (cfg.width <= 0 || cfg.height <= 0) return fail("the geometry has no extent");

  rcContext ctx(false);
  RcHandle<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("the site is too large to bake");
  // Triangles start as unwalkable, and only those facing up within the slope limit are marked, so
  // winding matters. The rest are still rasterised, which lets walls and steep faces block the
  // agent.
  std::vector<unsigned char> triAreas(nt, RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris, nt, triAreas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris, triAreas.data(), nt, *solid, cfg.walkableClimb))
    return fail("rasterising the geometry failed");
  // This filter can make spans walkable again, while the next two only take walkability away. Run
  // after them, it could bring back ledges and low gaps they had removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcHandle<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("building the walkable spans failed");
  // Shrinks the walkable area by the agent's radius, so that a path for the agent's centre keeps
  // that far from walls and edges.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding by the agent radius failed");
  if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("building regions failed");
  RcHandle<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("tracing contours failed");
  RcHandle<rcPolyMesh, rcFreePolyMesh> poly(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return fail("building polygons failed");
  RcHandle<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return fail("building surface detail failed");
  if (poly->npolys == 0) return fail("nothing in the geometry is walkable");
  // Polygons index vertices with 16 bits, and 0xffff is reserved to mean no vertex.
  if (poly->nverts >= 0xffff) return fail("the mesh has too many vertices for one tile");

  // Detour's stock filter skips polygons without any flag set, so each polygon needs one to be
  // found by queries.
  std::vector<unsigned short> flags(poly->npolys, kWalkableFlag);
  // Recast leaves its own walkable area number here; area 0 is the one that bit 0 of an area mask
  // selects.
  for (int i = 0; i < poly->npolys; ++i) poly->areas[i] = 0;

  dtNavMeshCreateParams params;
  // Zero means no off-mesh connections and grid position 0, 0, layer 0, which checkNavTile demands
  // when the packed mesh is opened again.
  std::memset(&params, 0, sizeof(params));
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = flags.data();
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Detour takes these three in world units, unlike the voxel counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.stepHeight;
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* navData = nullptr;
  int navDataSize = 0;
  if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) return fail("packing the mesh failed");

  // openTile takes over navData whether it succeeds or fails, so it must not be freed here.
  auto out = openTile(navData, navDataSize, s, error);
  return out;
}

// Takes ownership of navData, which must come from Detour's allocator because the mesh frees it
// with dtFree. The header is read before Detour validates anything, so callers pass only a tile
// just built or one that passed checkNavTile.
std::unique_ptr<NavMeshData> NavMeshData::openTile(unsigned char* navData, int navDataSize, const NavBakeSettings& s,
                                                   std::string* error) {
  auto fail = [&](const char* why) -> std::unique_ptr<NavMeshData> {
    if (error) *error = why;
    return nullptr;
  };
  auto out = std::unique_ptr<NavMeshData>(new NavMeshData());
  out->detour_ = std::make_unique<DetourMesh>();
  DetourMesh& d = *out->detour_;
  d.mesh = dtAllocNavMesh();
  // One tile, in a grid whose cells span the whole world: Detour's queries walk the grid
  // cells their search box covers, and a grid cut to the tile's own size would let a tiny
  // (or forged) tile turn one query into billions of steps.
  const auto* header = reinterpret_cast<const dtMeshHeader*>(navData);
  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  rcVcopy(params.orig, header->bmin);
  // An opened tile's coordinates lie within 1e6 of zero, so no point of it is more than 2e6 from
  // the grid's origin, half of one cell.
  params.tileWidth = params.tileHeight = kTileSpan;
  params.maxTiles = 1;
  params.maxPolys = header->polyCount;
  if (!d.mesh || dtStatusFailed(d.mesh->init(&params)) ||
      dtStatusFailed(d.mesh->addTile(navData, navDataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(navData);  // a tile that was not added is not the mesh's to free
    return fail("opening the mesh failed");
  }
  d.query = dtAllocNavMeshQuery();
  if (!d.query || dtStatusFailed(d.query->init(d.mesh, kQueryNodes))) return fail("opening the mesh query failed");
  // The const cast picks Detour's public getTile overload; the non-const one is private.
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(d.mesh)->getTile(0);
  if (!tile || !tile->header) return fail("the mesh has no tile");
  out->settings_ = s;
  out->polygons_ = tile->header->polyCount;
  out->bounds_ = Bounds::fromMinMax(fromDt(tile->header->bmin), fromDt(tile->header->bmax));
  return out;
}

// The order and widths of these fields are part of the cache's identity. One lone triangle adds 8
// + 20 + 16 + 36 + 12 = 92 bytes to those of the configuration.
std::vector<unsigned char> NavMeshData::bakeInputs(const NavGeometry& geometry, const NavBakeSettings& settings) {
  const std::vector<float> verts = flatVertices(geometry);
  const rcConfig cfg = voxelConfig(verts, settings);
  std::vector<unsigned char> out;
  const unsigned versions[] = {kBakeVersion, static_cast<unsigned>(DT_NAVMESH_VERSION)};
  appendBytes(out, versions, 2);
  appendBytes(out, &cfg, 1);
  // The raw settings are needed besides cfg, since rounding hides differences: at ch 0.125, steps
  // of 0.40 and 0.45 both become 3 cells, yet the tile stores the exact value.
  const float knobs[] = {settings.agentRadius, settings.agentHeight, settings.maxSlope, settings.stepHeight,
                         settings.cellSize};
  appendBytes(out, knobs, 5);
  // Counts floats and indices, not vertices and triangles (9 and 3 for one triangle), and fixes
  // where the vertex bytes end and the index bytes begin.
  const uint64_t counts[] = {verts.size(), geometry.triangles.size()};
  appendBytes(out, counts, 2);
  appendBytes(out, verts.data(), verts.size());
  appendBytes(out, geometry.triangles.data(), geometry.triangles.size());
  return out;
}

// Copies the tile as Detour holds it. The bytes do not carry the full NavBakeSettings, so whoever
// opens them must supply the settings again.
std::vector<unsigned char> NavMeshData::packedMesh() const {
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(detour_->mesh)->getTile(0);
  if (!tile || !tile->data) return {};
  return std::vector<unsigned char>(tile->data, tile->data + tile->dataSize);
}

// The settings are stored as given and not compared with the tile; searchExtents depends on them,
// so pass those the mesh was baked with.
std::unique_ptr<NavMeshData> NavMeshData::open(const std::vector<unsigned char>& packed, const NavBakeSettings& settings,
                                               std::string* error) {
  // Detour trusts every count and index of a tile: a forged one is refused before it sees it.
  std::string why;
  // Detour takes sizes as int. When the size test fails, checkNavTile does not run and `why` stays
  // empty, which selects the "too large" text.
  if (packed.size() > static_cast<size_t>(INT_MAX) || !checkNavTile(packed.data(), packed.size(), &why)) {
    if (error) *error = "not a sound packed mesh: " + (why.empty() ? std::string("too large") : why);
    return nullptr;
  }
  // The mesh will release the tile with dtFree, so it needs its own copy from dtAlloc rather than
  // the vector's storage.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(packed.size()), DT_ALLOC_PERM));
  if (!data) {
    if (error) *error = "out of memory";
    return nullptr;
  }
  std::memcpy(data, packed.data(), packed.size());
  return openTile(data, static_cast<int>(packed.size()), settings, error);
}

// Snaps both ends to the mesh, finds a corridor of polygons between them, then pulls it tight into
// corners. The path is cleared first, so every false return leaves it Invalid and empty.
bool NavMeshData::calculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const {
  path.clear();
  const dtNavMeshQuery& q = *detour_->query;
  dtQueryFilter filter = areaFilter(areaMask);
  DtPoint ext(searchExtents());
  dtPolyRef startRef = 0, endRef = 0;
  float startPos[3], endPos[3];
  q.findNearestPoly(DtPoint(from), ext, &filter, &startRef, startPos);
  q.findNearestPoly(DtPoint(to), ext, &filter, &endRef, endPos);
  if (!startRef || !endRef) return false;

  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  dtStatus st = q.findPath(startRef, endRef, startPos, endPos, &filter, polys, &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return false;
  const bool partial = polys[npolys - 1] != endRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
  // The corridor stopped short, so the path's end moves to the point of the last reached polygon
  // nearest the target.
  if (polys[npolys - 1] != endRef) q.closestPointOnPoly(polys[npolys - 1], endPos, endPos, nullptr);

  float straight[kMaxCorners * 3];
  int count = 0;
  // The corners include both ends, so an unobstructed walk gives two.
  q.findStraightPath(startPos, endPos, polys, npolys, straight, nullptr, nullptr, &count, kMaxCorners);
  if (count == 0) return false;
  path.corners.reserve(count);
  for (int i = 0; i < count; ++i) path.corners.push_back(fromDt(&straight[i * 3]));
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return true;
}

bool NavMeshData::samplePosition(Vector3 source, float maxDistance, int areaMask, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  // Refuses negative distances and NaN; zero is allowed.
  if (!(maxDistance >= 0)) return false;
  dtQueryFilter filter = areaFilter(areaMask);
  DtPoint ext(Vector3{maxDistance, maxDistance, maxDistance});
  dtPolyRef ref = 0;
  float nearest[3];
  detour_->query->findNearestPoly(DtPoint(source), ext, &filter, &ref, nearest);
  if (!ref) return false;
  Vector3 p = fromDt(nearest);
  float d = Vector3::distance(p, source);
  // The search covers a box, whose corners reach beyond maxDistance. With a limit of 1, a point
  // 0.9 away along two axes lies in the box but is about 1.27 away, so it is no hit.
  if (d > maxDistance) return false;
  hit = NavMeshHit{true, p, d};
  return true;
}

}  // namespace vantrel
