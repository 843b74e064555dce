#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class Camera;
class DriveScript;
class Sprite;

// A reverse pedal sprite with a collider, hit by a ray from `Camra` through the pointer.
class touchrace1 : public Behaviour {
  VANTREL_TYPE(touchrace1, Behaviour)
 public:
  Ref<Camera> Camra;
  Ref<GameObject> Vehicle;
  Ref<DriveScript> driveScript;

  void start() override;
  void update() override;
};

}  // namespace vantrel
