#pragma once
#include <string>

#include "platform/runtime/SingletonSlot.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Material;

// A radial blur on the rendering camera that a scene event kicks (Blur) and that fades by
// itself: every image pass moves the strength towards 0 by 2 per second of game time and
// pushes "_EffectAmount" and "_Samples" to the blur material. With `URP` the frame tick
// does the same step as well.
class RadialBlur : public Behaviour {
  VANTREL_TYPE(RadialBlur, Behaviour)
 public:
  static inline SingletonSlot<RadialBlur> _Instance;
  // The stored one, or the first active one in the loaded scenes (then stored).
  static RadialBlur* Instance() { return _Instance.find(); }
  static RadialBlur* Instance(Engine& engine) { return _Instance.find(engine); }

  bool URP = false;
  float blurAMount = 0.1f;
  float samples = 6;
  Ref<Material> blurMaterial;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void Blur();
  void BlurHandler();
  // The image pass: the material drawn this frame, or null.
  Material* OnRenderImage();

 private:
  std::string amountString = "_EffectAmount";
  std::string samplesString = "_Samples";

  friend struct RadialBlurFields;
};

}  // namespace vantrel
