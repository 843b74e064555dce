#pragma once
#include "platform/runtime/SingletonSlot.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Material;
class Sprite;

// Colour grading of the rendering camera through a lookup texture: its image pass pushes
// "_LUT" and "_Contribution" to the grading material and draws the camera's image through
// it (nothing without a material). With `URP` it also pushes them every frame tick.
class ColorGrading : public Behaviour {
  VANTREL_TYPE(ColorGrading, Behaviour)
 public:
  static inline SingletonSlot<ColorGrading> _Instance;
  // The stored one, or the first active one in the loaded scenes (then stored).
  static ColorGrading* Instance() { return _Instance.find(); }
  static ColorGrading* Instance(Engine& engine) { return _Instance.find(engine); }

  bool URP = false;
  Ref<Sprite> LUT;
  float Contribution = 0;
  Ref<Material> LutMaterial;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void SetValuies();
  // The image pass: the material drawn this frame, or null.
  Material* OnRenderImage();
};

}  // namespace vantrel
