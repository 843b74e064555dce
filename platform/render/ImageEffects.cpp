/*
 * Keeps one pass step per owning component and rebuilds the list of materials to draw whenever
 * renderImage() runs. The owner's address is only a key here.
 */
#include "platform/render/ImageEffects.h"

#include <algorithm>

#include "platform/reflect/Reflect.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(ImageEffects)

void ImageEffects::reflect(TypeBuilder<ImageEffects>& t) {
  t.readOnly<int>("passCount", [](const ImageEffects& e) { return static_cast<int>(e.passCount()); });
  t.readOnly<int>("drawCount", [](const ImageEffects& e) { return static_cast<int>(e.drawList().size()); });
}

ImageEffects& ImageEffects::of(GameObject& camera) {
  if (auto* existing = camera.getComponent<ImageEffects>()) return *existing;
  return *camera.addComponent<ImageEffects>();
}

void ImageEffects::setPass(const Component& owner, PassStep step) {
  // Replacing a step in place keeps the owner's position in the drawing order. An owner should
  // remove its pass before it is destroyed, since its step would otherwise still be called.
  for (Pass& p : passes_)
    if (p.owner == &owner) {
      p.step = std::move(step);
      return;
    }
  passes_.push_back({&owner, std::move(step)});
}

void ImageEffects::removePass(const Component& owner) {
  passes_.erase(std::remove_if(passes_.begin(), passes_.end(), [&](const Pass& p) { return p.owner == &owner; }),
                passes_.end());
}

void ImageEffects::renderImage() {
  drawList_.clear();
  // A copy: a step may add or remove passes.
  const std::vector<Pass> passes = passes_;
  // Because of the copy, a pass removed by an earlier step still runs this time, and one added now
  // waits for the next run.
  for (const Pass& p : passes)
    if (p.step)
      if (Material* m = p.step()) drawList_.push_back(m);
}

}  // namespace vantrel
