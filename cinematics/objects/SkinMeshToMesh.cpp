#include "cinematics/objects/SkinMeshToMesh.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(SkinMeshToMesh)

void SkinMeshToMesh::reflect(TypeBuilder<SkinMeshToMesh>& t) {
  t.field("skinmesh", &SkinMeshToMesh::skinmesh);
  t.field("mesh", &SkinMeshToMesh::mesh);
  t.field("meshfilter", &SkinMeshToMesh::meshfilter);
  t.op("Convert", &SkinMeshToMesh::Convert);
}

void SkinMeshToMesh::Convert() {
  if (!skinmesh) return;
  GameObject* baked = engine().createObject("SkinMeshToMesh");
  baked->transform().setPositionAndRotation(transform().position(), transform().rotation());
  mesh = baked->addComponent<MeshRenderer>();
  meshfilter = baked->addComponent<MeshFilter>();
  meshfilter->setMesh(skinmesh->bakeMesh());
  mesh->materials = skinmesh->materials;
  // Off now, gone at the end of the frame: a second call in this frame finds it disabled.
  setEnabled(false);
  engine().destroy(this);
}

}  // namespace vantrel
