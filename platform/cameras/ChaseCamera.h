#pragma once
#include "platform/cameras/CameraCollider.h"
#include "platform/cameras/VirtualCamera.h"

namespace vantrel {

// A virtual camera that rides behind `Follow`: `distance` back along the target's heading
// turned by `angle` degrees (0 straight behind, positive round to the target's right) and
// `height` above it, easing its heading (rotationDamping) and height (heightDamping)
// towards the target's so that turns swing the view round smoothly, and looking at the
// point `lookHeight` above the target (or at `LookAt` when set). When it takes a new target
// it starts right behind it; without a target it stays where its object is. Its collider
// keeps it clear of geometry between it and the target.
class ChaseCamera : public VirtualCamera {
  VANTREL_TYPE(ChaseCamera, VirtualCamera)
 public:
  float distance = 9;
  float angle = 0;
  float height = 4;
  float lookHeight = 1.5f;
  float rotationDamping = 3;
  float heightDamping = 2;
  CameraCollider collider;

  CameraState updateState(float dt) override;
  void onEnable() override;
  // The heading (degrees) the camera looks along now, eased towards the target's.
  float heading() const { return yaw_; }

 private:
  const Transform* chased_ = nullptr;  // the target the current heading belongs to
  float yaw_ = 0;
  float y_ = 0;
};

}  // namespace vantrel
