/*
 * Exposes the mesh and material fields to reflection and handles meshes made at run time: bakeMesh
 * returns a new one to its caller, and setMesh can take it over.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(MeshFilter)
VANTREL_DEFINE_TYPE(MeshRenderer)
VANTREL_DEFINE_TYPE(SkinnedMeshRenderer)

void MeshFilter::reflect(TypeBuilder<MeshFilter>& t) { t.field("sharedMesh", &MeshFilter::sharedMesh); }
void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) { t.field("materials", &MeshRenderer::materials); }
void SkinnedMeshRenderer::reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
  t.field("sharedMesh", &SkinnedMeshRenderer::sharedMesh);
  t.field("materials", &SkinnedMeshRenderer::materials);
}

// Frees the mesh owned before; a null argument leaves the filter with no mesh.
void MeshFilter::setMesh(std::unique_ptr<Mesh> mesh) {
  owned_ = std::move(mesh);
  sharedMesh = owned_.get();
}

// Normals and uv are not copied; with no source mesh the result is empty, not null.
std::unique_ptr<Mesh> SkinnedMeshRenderer::bakeMesh() const {
  auto out = std::make_unique<Mesh>();
  if (const Mesh* m = sharedMesh.get()) {
    out->vertices = m->vertices;
    out->triangles = m->triangles;
    out->setName(m->name());
  }
  return out;
}

}  // namespace vantrel
