#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshPath.h"

namespace vantrel {

struct DetourMesh;

// What a bake is made for: the agent's size and what it can walk over.
struct NavBakeSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxSlope = 45.0f;   // degrees
  float stepHeight = 0.4f;  // highest ledge the agent steps up
  float cellSize = 0;       // horizontal voxel size; 0 picks half the agent radius
};

// One baked navigation mesh (a Recast bake held by Detour) and the queries on it.
class NavMeshData {
 public:
  // Bakes geometry; null with *error set when nothing walkable comes out of it.
  static std::unique_ptr<NavMeshData> bake(const NavGeometry& geometry, const NavBakeSettings& settings,
                                           std::string* error = nullptr);
  // Everything a bake's result depends on, as bytes: the bake's version, the voxel
  // configuration derived from the settings, the settings and the geometry itself. Two bakes
  // with the same inputs give the same mesh.
  static std::vector<unsigned char> bakeInputs(const NavGeometry& geometry, const NavBakeSettings& settings);
  // Opens a packed mesh (as packedMesh() gives it); null with *error set when it is not one.
  static std::unique_ptr<NavMeshData> open(const std::vector<unsigned char>& packed, const NavBakeSettings& settings,
                                           std::string* error = nullptr);
  // The baked mesh packed into bytes, for a cache.
  std::vector<unsigned char> packedMesh() const;
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // A path from the mesh point nearest `from` to the one nearest `to`. False (status
  // Invalid, no corners) when either end is off the mesh; a target that cannot be reached
  // gives a Partial path to the reachable point nearest it.
  bool calculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const;
  // The mesh point nearest `source` within maxDistance.
  bool samplePosition(Vector3 source, float maxDistance, int areaMask, NavMeshHit& hit) const;

  int polygonCount() const { return polygons_; }
  const Bounds& bounds() const { return bounds_; }
  const NavBakeSettings& settings() const { return settings_; }
  // How far from the mesh (across, and up or down) a point may be to count as on it.
  Vector3 searchExtents() const;
  DetourMesh& detour() const { return *detour_; }

 private:
  NavMeshData() = default;
  static std::unique_ptr<NavMeshData> openTile(unsigned char* navData, int navDataSize, const NavBakeSettings& s,
                                               std::string* error);
  std::unique_ptr<DetourMesh> detour_;
  NavBakeSettings settings_;
  Bounds bounds_;
  int polygons_ = 0;
};

}  // namespace vantrel
