#include "platform/render/CameraAnchor.h"

#include <algorithm>

#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(CameraAnchor)

void CameraAnchor::reflect(TypeBuilder<CameraAnchor>& t) {
  t.field("referenceResolution", &CameraAnchor::referenceResolution);
  t.field("anchor", &CameraAnchor::anchor);
}

void CameraAnchor::capture() {
  if (captured_) return;
  const Camera* camera = gameObject().getComponent<Camera>();
  if (!camera) return;
  home_ = transform().localPosition();
  homeSize_ = camera->orthographicSize;
  captured_ = true;
}

void CameraAnchor::apply() {
  capture();
  Camera* camera = gameObject().getComponent<Camera>();
  if (!captured_ || !camera || !camera->orthographic) return;
  const float w = static_cast<float>(camera->pixelWidth()), h = static_cast<float>(camera->pixelHeight());
  const Vector2 ref = referenceResolution;
  if (w <= 0 || h <= 0 || ref.x <= 0 || ref.y <= 0) return;
  // A reference pixel covers `scale` screen pixels, as on the HUD's canvases; the world
  // height the camera shows follows, so that the controls keep their size in HUD pixels.
  const float scale = std::min(w / ref.x, h / ref.y);
  const float size = homeSize_ * (h / ref.y) / scale;
  // The anchor corner stays where it was in the world at the reference resolution.
  const Vector2 corner(anchor.x * 2 - 1, anchor.y * 2 - 1);
  const float shiftX = corner.x * (homeSize_ * ref.x / ref.y - size * w / h);
  const float shiftY = corner.y * (homeSize_ - size);
  const Quaternion turn = transform().localRotation();
  camera->orthographicSize = size;
  transform().setLocalPosition(home_ + turn * Vector3(shiftX, shiftY, 0));
}

}  // namespace vantrel
