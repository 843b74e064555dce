#pragma once
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace vantrel {

// Triangles over vertices in the owner's local space: three vertex indices per triangle.
class Mesh final : public Asset {
  VANTREL_TYPE(Mesh, Asset)
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  std::vector<Vector3> normals;  // one per vertex, or empty
  std::vector<Vector2> uv;       // texture coordinates, one per vertex, or empty

  // Per-vertex normals as the normalised sum of the normals of the triangles that use the
  // vertex (zero-area triangles add nothing; a vertex they alone use gets up).
  void recalculateNormals();
};

}  // namespace vantrel
