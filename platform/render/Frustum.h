#pragma once
// The volume a view-projection matrix draws, for skipping whole objects before they are
// drawn: the six planes of its clip space, and spheres that hold a mesh.
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace vantrel {

// A sphere around a mesh in its own space; radius < 0 for a mesh with no vertices.
struct BoundingSphere {
  Vector3 centre;
  float radius = -1;

  // The sphere round the centre of the points' box that holds every point.
  static BoundingSphere around(const std::vector<Vector3>& points);
  // The sphere holding this one after `model` (any affine matrix: turns, scales, shears).
  BoundingSphere transformed(const Matrix4x4& model) const;
};

class Frustum {
 public:
  // The planes of OpenGL's clip space (-w <= x, y, z <= w) of `viewProj`: a point p is drawn
  // only when it is on the inner side of all six.
  static Frustum ofClip(const Matrix4x4& viewProj);
  // False only when the sphere lies wholly outside one plane, so nothing of what it holds
  // can reach the picture; a small margin keeps rounding from dropping an object at an edge.
  bool mayContain(const BoundingSphere& s) const;

 private:
  struct Plane {
    Vector3 normal;  // not normalised: distances are scaled by its length
    float d = 0;
    float length = 1;
  };
  Plane planes_[6];
};

}  // namespace vantrel
