#include "platform/render/Mesh.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Mesh)

void Mesh::reflect(TypeBuilder<Mesh>& t) {
  t.readOnly<int>("vertexCount", [](const Mesh& m) { return static_cast<int>(m.vertices.size()); });
}

void Mesh::recalculateNormals() {
  normals.assign(vertices.size(), Vector3());
  const size_t n = vertices.size();
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(a) >= n || static_cast<size_t>(b) >= n ||
        static_cast<size_t>(c) >= n)
      continue;
    const Vector3 face = Vector3::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vector3& v : normals) v = v.sqrMagnitude() > 0 ? v.normalized() : Vector3::up();
}

}  // namespace vantrel
