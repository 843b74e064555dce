#pragma once
#include "platform/nav/NavMeshPath.h"

namespace vantrel {

class Engine;
class NavSurface;

// Queries over the navigation meshes of the engine's active NavSurfaces. A query uses the
// first surface (in load order) that has mesh near its start point.
struct NavMesh {
  static constexpr int AllAreas = kNavAllAreas;

  static bool calculatePath(Engine& engine, Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);
  static bool samplePosition(Engine& engine, Vector3 source, float maxDistance, int areaMask, NavMeshHit& hit);

  // The active surface with mesh within its search extents of `point`, or null.
  static NavSurface* surfaceAt(Engine& engine, Vector3 point);
};

}  // namespace vantrel
