#pragma once
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace vantrel {

// Holds the mesh a MeshRenderer on the same object draws: a shared asset, or one this
// filter owns (made at run time, for example by baking a skinned mesh).
class MeshFilter : public Behaviour {
  VANTREL_TYPE(MeshFilter, Behaviour)
 public:
  Ref<Mesh> sharedMesh;
  // Takes ownership of a mesh made at run time and shows it.
  void setMesh(std::unique_ptr<Mesh> mesh);

 private:
  std::unique_ptr<Mesh> owned_;
};

// Draws its object's MeshFilter mesh with its materials (headless runs keep the settings).
class MeshRenderer : public Behaviour {
  VANTREL_TYPE(MeshRenderer, Behaviour)
 public:
  std::vector<Ref<Material>> materials;
};

// Draws a mesh deformed by a skeleton. Headless runs keep no skeleton, so the current pose
// is the mesh as given.
class SkinnedMeshRenderer : public Behaviour {
  VANTREL_TYPE(SkinnedMeshRenderer, Behaviour)
 public:
  Ref<Mesh> sharedMesh;
  std::vector<Ref<Material>> materials;

  // The current pose as a plain mesh in this object's local space.
  std::unique_ptr<Mesh> bakeMesh() const;
};

}  // namespace vantrel
