#pragma once
#include <string>

#include "platform/cameras/CameraCollider.h"
#include "platform/cameras/VirtualCamera.h"

namespace vantrel {

class Input;

// One turning axis of an orbit camera. Each update the input value (read from the touch
// rig's axis inputAxisName when that is set) turns the value at up to maxSpeed per second;
// the value wraps round between minValue and maxValue or is held inside them.
struct AxisState {
  VANTREL_RECORD(AxisState)
  float value = 0;
  float inputValue = 0;
  std::string inputAxisName;
  float maxSpeed = 300;
  float minValue = -180;
  float maxValue = 180;
  bool wrap = true;

  void update(float dt, const Input& input);
};

// A virtual camera that circles its Follow target at `radius`: the horizontal axis is the
// heading in degrees, the vertical axis (0..1) the height on the arc from bottomPitch to
// topPitch. It looks at LookAt (or Follow). Its collider keeps it clear of geometry between
// it and Follow; the nearer that brings it in, the more its aim rises to the collider's pivot.
class OrbitCamera : public VirtualCamera {
  VANTREL_TYPE(OrbitCamera, VirtualCamera)
 public:
  OrbitCamera();
  AxisState xAxis;
  AxisState yAxis;
  float radius = 6;
  float bottomPitch = -10;  // degrees, at yAxis.value 0
  float topPitch = 60;      // degrees, at yAxis.value 1
  CameraCollider collider;

  float heading() const { return xAxis.value; }
  CameraState updateState(float dt) override;
  void onEnable() override;

 private:
  const Transform* followed_ = nullptr;  // the target the collider's eased distance belongs to
};

}  // namespace vantrel
