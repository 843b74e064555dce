#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class Engine;

// A rendering camera: the window draws the scene through the enabled ones; headless
// runs keep only their settings.
class Camera : public Behaviour {
  VANTREL_TYPE(Camera, Behaviour)
 public:
  float fieldOfView = 60;  // vertical, in degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // cameras with a higher depth draw later, on top
  bool orthographic = false;
  float orthographicSize = 5;

  // The scene's main camera: the first enabled camera, on an active object tagged
  // "MainCamera", in load order; null when there is none.
  static Camera* main(const Engine& engine);
};

}  // namespace vantrel
