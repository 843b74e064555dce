#pragma once
#include <functional>
#include <vector>

#include "platform/scene/Component.h"

namespace vantrel {

class Material;

// The full-screen image passes of a camera: sits beside the Camera and holds, in order, the
// effects that draw the camera's finished image through a material (source image in,
// destination out, one full-screen draw each). Once per frame, after the late ticks of the
// frame, it runs every pass step; each step returns the material it draws through (or
// null to draw nothing this frame), and the materials of the frame form `drawList()`.
// Headless runs stop there, keeping the materials' values; a renderer draws `drawList()`
// over the camera's image, in order, each with its named shader properties.
class ImageEffects : public Behaviour {
  VANTREL_TYPE(ImageEffects, Behaviour)
 public:
  using PassStep = std::function<Material*()>;

  // The camera object's image passes, added when missing.
  static ImageEffects& of(GameObject& camera);

  // Adds or replaces the pass of `owner`; passes run in the order they were first added.
  void setPass(const Component& owner, PassStep step);
  void removePass(const Component& owner);
  size_t passCount() const { return passes_.size(); }

  // Runs each pass step once (the engine does it every frame in the late tick).
  void renderImage();
  const std::vector<Material*>& drawList() const { return drawList_; }

  void lateUpdate() override { renderImage(); }

 private:
  struct Pass {
    const Component* owner;
    PassStep step;
  };
  std::vector<Pass> passes_;
  std::vector<Material*> drawList_;
};

}  // namespace vantrel
