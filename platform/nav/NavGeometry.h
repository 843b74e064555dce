#pragma once
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace vantrel {

class Transform;

// World-space triangles that a navigation bake rasterises. Front faces are clockwise seen
// from the front, as everywhere in the engine; an up-facing front face within the slope
// limit is walkable, every other face only blocks.
struct NavGeometry {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle

  // A box given in an object's local space (centre and size), placed by that transform.
  void addBox(const Transform& t, Vector3 center, Vector3 size);
  // A box given by its world centre, size and rotation.
  void addBox(Vector3 worldCenter, Vector3 size, Quaternion rotation = Quaternion::identity());
  // A capsule (a sphere when height <= 2 radius) in an object's local space along local
  // axis `direction` (0 = X, 1 = Y, 2 = Z), as a closed polyhedron.
  void addCapsule(const Transform& t, Vector3 center, float radius, float height, int direction);
  // A triangle mesh in an object's local space.
  void addMesh(const Transform& t, const std::vector<Vector3>& localVertices, const std::vector<int>& tris);
  bool empty() const { return triangles.empty(); }
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

 private:
  template <class ToWorld>
  void addBoxCorners(ToWorld toWorld, Vector3 center, Vector3 size);
};

// Something on a scene object that adds geometry to the bake of the NavSurface above it.
// Components implement it next to their own base class; the bake asks every enabled one
// in the surface's object and its children.
class NavGeometrySource {
 public:
  virtual ~NavGeometrySource() = default;
  virtual void collectNavGeometry(NavGeometry& out) const = 0;
};

}  // namespace vantrel
