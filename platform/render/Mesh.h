#pragma once
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Vector3.h"

namespace vantrel {

// Triangles over vertices in the owner's local space: three vertex indices per triangle.
class Mesh final : public Asset {
  VANTREL_TYPE(Mesh, Asset)
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
};

}  // namespace vantrel
