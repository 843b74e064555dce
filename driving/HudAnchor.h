#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class Camera;

// Keeps a HUD piece at its distance from the left or right edge of an orthographic HUD
// camera's view when the window's shape changes: the piece's local x is its x in the scene
// moved by the change of the view's half width from the one the HUD was laid out for (a
// 16:9 view). The height needs nothing: an orthographic view keeps its height in units.
class HudAnchor : public Behaviour {
  VANTREL_TYPE(HudAnchor, Behaviour)
 public:
  Ref<Camera> hudCamera;
  int side = 1;                           // 1: the right edge, -1: the left edge
  float referenceHalfWidth = 3.5f * 16 / 9;  // the view's half width the scene's x is for

  void start() override;
  void lateUpdate() override;

  // The x that keeps `baseX` at its distance from the edge on `side` for a view `halfWidth`.
  static float anchoredX(float baseX, int side, float halfWidth, float referenceHalfWidth);

 private:
  float baseX_ = 0;
};

}  // namespace vantrel
