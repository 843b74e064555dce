#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace vantrel {

// What a virtual camera asks of the rendering camera: a pose and a vertical field of view.
struct CameraState {
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  float fieldOfView = 60;

  static CameraState lerp(const CameraState& a, const CameraState& b, float t) {
    return {Vector3::lerpUnclamped(a.position, b.position, t), Quaternion::slerp(a.rotation, b.rotation, t),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
  }
};

}  // namespace vantrel
