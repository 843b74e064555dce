#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// On a virtual camera's object (a ChaseCamera in the missions): the driving view. Every frame
// it points the camera's follow target at the machine the player drives now (the switch
// manager's `CurrentCar`) and keeps the camera enabled only while the switch manager's
// driving camera rig (`CarCamera`) is active, so the view rides behind the machine from
// getting in to getting out and the on-foot camera has it the rest of the time.
class CameraTargetSetMachine : public Behaviour {
  VANTREL_TYPE(CameraTargetSetMachine, Behaviour)
 public:
  void update() override;
};

}  // namespace vantrel
