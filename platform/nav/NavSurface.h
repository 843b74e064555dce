#pragma once
#include <memory>
#include <string>

#include "platform/nav/NavMeshData.h"
#include "platform/scene/Component.h"

namespace vantrel {

// Bakes a navigation mesh from the geometry of its object and its children when its scene
// loads (its creation call), and again on BuildNavMesh: their solid colliders that no rigid
// body moves (boxes, spheres, capsules, meshes; triggers and bodies stay out), and any
// other NavGeometrySource. Path queries and agents use the meshes of the active surfaces.
// A bake is kept in the data directory's "navcache" folder and read back whenever the same
// geometry is baked with the same settings again (see NavMeshCache); the bundle's own
// "navcache" folder holds bakes shipped with the content, looked in first.
class NavSurface : public Behaviour {
  VANTREL_TYPE(NavSurface, Behaviour)
 public:
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxSlope = 45.0f;
  float stepHeight = 0.4f;
  float voxelSize = 0;  // 0: half the agent radius

  void awake() override { BuildNavMesh(); }
  // Bakes now from the current geometry; on failure the surface has no mesh and one error
  // line says why.
  void BuildNavMesh();
  void RemoveData();
  // What a bake now would be made from: the geometry collected below the surface and the
  // settings from its fields.
  NavGeometry walkableGeometry() const;
  NavBakeSettings bakeSettings() const;

  const NavMeshData* data() const { return data_.get(); }
  // Grows with every bake, so holders of mesh positions know to look again.
  int bakeCount() const { return bakes_; }
  // Whether the last bake was read back from a navigation cache (the data directory's or the
  // bundle's shipped bakes).
  bool fromCache() const { return fromCache_; }

 private:
  std::unique_ptr<NavMeshData> data_;
  bool fromCache_ = false;
  int bakes_ = 0;
};

}  // namespace vantrel
