/*
 * Shifts a HUD piece sideways by the difference between the camera's half width and the reference
 * one, measured from the x stored in start().
 */
#include "driving/HudAnchor.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(HudAnchor)

void HudAnchor::reflect(TypeBuilder<HudAnchor>& t) {
  t.field("hudCamera", &HudAnchor::hudCamera);
  t.field("side", &HudAnchor::side);
  t.field("referenceHalfWidth", &HudAnchor::referenceHalfWidth);
}

// With base 5 and half width 8 against 6, side 1 gives 7 and side -1 gives 3; side 0 counts as
// right.
float HudAnchor::anchoredX(float baseX, int side, float halfWidth, float referenceHalfWidth) {
  const float s = side < 0 ? -1.0f : 1.0f;
  return baseX + s * (halfWidth - referenceHalfWidth);
}

void HudAnchor::start() { baseX_ = transform().localPosition().x; }

void HudAnchor::lateUpdate() {
  Camera* cam = hudCamera.get();
  if (!cam || !cam->orthographic) return;
  Vector3 p = transform().localPosition();
  p.x = anchoredX(baseX_, side, cam->orthographicSize * cam->aspect(), referenceHalfWidth);
  transform().setLocalPosition(p);
}

}  // namespace vantrel
