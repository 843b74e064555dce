#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class MeshFilter;
class MeshRenderer;
class SkinnedMeshRenderer;

// Freezes a skinned figure: bakes its current pose into a plain mesh on a new root object
// at this behaviour's place, then removes itself.
class SkinMeshToMesh : public Behaviour {
  VANTREL_TYPE(SkinMeshToMesh, Behaviour)
 public:
  Ref<SkinnedMeshRenderer> skinmesh;
  Ref<MeshRenderer> mesh;
  Ref<MeshFilter> meshfilter;

  void Convert();
};

}  // namespace vantrel
