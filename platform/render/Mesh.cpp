#include "platform/render/Mesh.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Mesh)

void Mesh::reflect(TypeBuilder<Mesh>& t) {
  t.readOnly<int>("vertexCount", [](const Mesh& m) { return static_cast<int>(m.vertices.size()); });
}

}  // namespace vantrel
