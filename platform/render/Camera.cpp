#include "platform/render/Camera.h"

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Camera)

void Camera::reflect(TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView);
  t.field("nearClipPlane", &Camera::nearClipPlane);
  t.field("farClipPlane", &Camera::farClipPlane);
  t.field("depth", &Camera::depth);
  t.field("orthographic", &Camera::orthographic);
  t.field("orthographicSize", &Camera::orthographicSize);
}

Camera* Camera::main(const Engine& engine) {
  Camera* found = nullptr;
  engine.forEachObject(false, [&](GameObject& go) {
    if (!go.compareTag("MainCamera")) return true;
    for (Camera* c : go.getComponents<Camera>())
      if (c->enabled()) {
        found = c;
        return false;
      }
    return true;
  });
  return found;
}

}  // namespace vantrel
