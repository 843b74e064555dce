#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Material;

// On a wheel collider's object: while the tyre slides sideways at least `skidAt`, lays a
// strip of quads ("Mark is here") along the ground, each destroyed after 15 s.
class SkidSound : public Behaviour {
  VANTREL_TYPE(SkidSound, Behaviour)
 public:
  float currentFirctionValue = 0;
  float markWidth = 0.15f;
  Ref<Material> skidMaterial;

  void update() override;

 private:
  friend struct SkidSoundAccess;
  void layMark(Vector3 point);

  float skidAt = 0.0001f;
  int skidding = 0;
  std::vector<Vector3> lastPosiotn = std::vector<Vector3>(2);  // always two corners
};

}  // namespace vantrel
