#pragma once
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace vantrel {

// Places an orthographic camera that draws on-screen controls of the 3D scene (the
// excavator's arm buttons) the way the HUD places its widgets: the picture scales with the
// HUD (the reference resolution fitted into the screen, as a canvas does) and keeps its
// distance from the `anchor` corner, so the controls stay by that edge of the screen at
// every aspect. The camera's local position and orthographicSize as loaded are its view at
// the reference resolution.
class CameraAnchor : public Behaviour {
  VANTREL_TYPE(CameraAnchor, Behaviour)
 public:
  Vector2 referenceResolution{1280, 720};
  Vector2 anchor{0, 0};  // 0..1 across and up the screen: the corner the picture keeps to

  void awake() override { capture(); }
  void onEnable() override { apply(); }
  void update() override { apply(); }
  // Fits the camera to the screen it draws to now.
  void apply();

 private:
  void capture();
  bool captured_ = false;
  Vector3 home_;
  float homeSize_ = 5;
};

}  // namespace vantrel
