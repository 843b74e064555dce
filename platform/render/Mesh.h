#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace vantrel {

class Engine;

// Triangles over vertices in the owner's local space: three vertex indices per triangle,
// with optional per-vertex normals and texture coordinates (both either empty or as many
// as the vertices).
//
// A mesh named in a scene file gets its data on first use (ensureLoaded): the built-in
// primitives by name — "Cube" (1 m edge, centred), "Sphere" (1 m diameter), "Cylinder"
// (1 m diameter, 1 m tall along Y, centred), "Capsule" (1 m diameter, 2 m tall along Y),
// "Plane" (1x1 m in XZ facing +Y), "Quad" (1x1 m in XY facing -Z) — and any other name
// from "meshes/<name>.json" in the bundle (or the shared content folder), a JSON object
// with "vertices", "triangles" and optional "normals" and "uv".
class Mesh final : public Asset {
  VANTREL_TYPE(Mesh, Asset)
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;

  // Fills a mesh made by name once: a primitive or the mesh file. A mesh that already
  // has vertices (made at run time) is left alone. A missing or bad file leaves it empty
  // with one log line.
  void ensureLoaded(Engine& engine);
  // Whether the triangles only name existing vertices and normals/uv fit the vertices.
  bool valid() const;
  // Smooth normals: the area-weighted average of the faces around each vertex.
  void recalculateNormals();

  // A built-in primitive by name; null for any other name.
  static std::unique_ptr<Mesh> primitive(const std::string& name);

 private:
  bool loadTried_ = false;
};

}  // namespace vantrel
