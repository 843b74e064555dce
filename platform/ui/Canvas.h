#pragma once
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace vantrel {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a tree of widgets: drawn over the screen, in front of a camera, or placed
// in the 3D scene. Canvases with a higher sortingOrder draw on top.
class Canvas : public Behaviour {
  VANTREL_TYPE(Canvas, Behaviour)
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  Vector2 referenceResolution{1280, 720};  // the size widget rects are given in
};

}  // namespace vantrel
