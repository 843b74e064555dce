/*
 * Feeds a lookup texture and its strength to a material that the camera's image pass draws with.
 * The pass is registered while the component is enabled, and asks OnRenderImage() for the
 * material.
 */
#include "cinematics/effects/ColorGrading.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Sprite.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(ColorGrading)

void ColorGrading::reflect(TypeBuilder<ColorGrading>& t) {
  t.readOnly<ColorGrading*>("_Instance", [](const ColorGrading&) { return _Instance.get(); });
  t.field("URP", &ColorGrading::URP);
  t.field("LUT", &ColorGrading::LUT);
  t.field("Contribution", &ColorGrading::Contribution);
  t.field("LutMaterial", &ColorGrading::LutMaterial);
  t.op("SetValuies", &ColorGrading::SetValuies);
}

void ColorGrading::awake() { _Instance.claim(this); }

void ColorGrading::onEnable() {
  // Registered under this component, the same key onDisable() uses to remove it.
  ImageEffects::of(gameObject()).setPass(*this, [self = Ref<ColorGrading>(this)]() -> Material* {
    return self ? self->OnRenderImage() : nullptr;
  });
}

void ColorGrading::onDisable() {
  if (auto* passes = getComponent<ImageEffects>()) passes->removePass(*this);
}

void ColorGrading::update() {
  if (URP) SetValuies();
}

void ColorGrading::SetValuies() {
  Material* m = LutMaterial.get();
  if (!m) return;
  // Without a texture an empty name is written, so the previous one does not linger.
  m->setTexture("_LUT", LUT ? LUT->name() : std::string());
  m->setFloat("_Contribution", Contribution);
}

Material* ColorGrading::OnRenderImage() {
  if (!LutMaterial) return nullptr;
  // Pushed right before drawing, so changed values count even with URP off.
  SetValuies();
  return LutMaterial.get();
}

}  // namespace vantrel
