/*
 * Keeps a blur strength that Blur raises and BlurHandler lowers, then writes into the material.
 * While enabled, the component is registered as an image pass, and its callback runs the handler
 * before returning the material, so the values are fresh when it is drawn.
 */
#include "cinematics/effects/RadialBlur.h"

#include <algorithm>

#include "platform/reflect/Reflect.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/Material.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(RadialBlur)

struct RadialBlurFields {
  static void add(TypeBuilder<RadialBlur>& t) {
    t.privateField("amountString", &RadialBlur::amountString);
    t.privateField("samplesString", &RadialBlur::samplesString);
  }
};

void RadialBlur::reflect(TypeBuilder<RadialBlur>& t) {
  t.readOnly<RadialBlur*>("_Instance", [](const RadialBlur&) { return _Instance.get(); });
  t.field("URP", &RadialBlur::URP);
  t.field("blurAMount", &RadialBlur::blurAMount);
  t.field("samples", &RadialBlur::samples);
  t.field("blurMaterial", &RadialBlur::blurMaterial);
  RadialBlurFields::add(t);
  t.op("Blur", &RadialBlur::Blur);
  t.op("BlurHandler", &RadialBlur::BlurHandler);
}

void RadialBlur::awake() { _Instance.claim(this); }

void RadialBlur::onEnable() {
  // The callback holds a Ref, so if it runs after the component is gone it yields null.
  ImageEffects::of(gameObject()).setPass(*this, [self = Ref<RadialBlur>(this)]() -> Material* {
    return self ? self->OnRenderImage() : nullptr;
  });
}

void RadialBlur::onDisable() {
  if (auto* passes = getComponent<ImageEffects>()) passes->removePass(*this);
}

void RadialBlur::update() {
  if (URP) BlurHandler();
}

// Sets rather than adds, so repeated kicks restart at 0.5.
void RadialBlur::Blur() { blurAMount = 0.5f; }

void RadialBlur::BlurHandler() {
  // The clamp stops a long frame overshooting: 0.01 with a 0.02 s frame would give -0.03 and
  // becomes 0.
  if (blurAMount > 0) blurAMount = std::max(0.0f, blurAMount - 2 * engine().time().deltaTime);
  if (Material* m = blurMaterial.get()) {
    m->setFloat(amountString, blurAMount);
    m->setFloat(samplesString, samples);
  }
}

Material* RadialBlur::OnRenderImage() {
  BlurHandler();
  return blurMaterial.get();
}

}  // namespace vantrel
