#pragma once
#include "platform/cameras/CameraBrain.h"
#include "platform/scene/Component.h"

namespace vantrel {

// Switches the camera brain's update method when a scene event asks.
class CameraUpdateChanger : public Behaviour {
  VANTREL_TYPE(CameraUpdateChanger, Behaviour)
 public:
  CameraBrain::UpdateMethod m_UpdateMethod = CameraBrain::UpdateMethod::FixedUpdate;

  void ChangeCameraUpdateMode();
};

}  // namespace vantrel
