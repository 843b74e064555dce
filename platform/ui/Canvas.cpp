/*
 * Exposes the canvas settings to reflection; drawing order and scaling are worked out from them
 * elsewhere.
 */
#include "platform/ui/Canvas.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Canvas)

void Canvas::reflect(TypeBuilder<Canvas>& t) {
  // These numbers match the enum's declaration order.
  t.enumType<CanvasRenderMode>("CanvasRenderMode", {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
  t.field("renderMode", &Canvas::renderMode);
  t.field("sortingOrder", &Canvas::sortingOrder);
  t.field("referenceResolution", &Canvas::referenceResolution);
}

}  // namespace vantrel
