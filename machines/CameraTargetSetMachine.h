#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class OrbitCamera;

// On a virtual camera's object (a ChaseCamera in the missions): the driving view. Every frame
// it points the camera's follow target at the machine the player drives now (the switch
// manager's `CurrentCar`) and keeps the camera enabled only while the switch manager's
// driving camera rig (`CarCamera`) is active, so the view rides behind the machine from
// getting in to getting out and the on-foot camera has it the rest of the time. On getting
// out it turns `OnFoot` (the player's orbit camera) to the heading the driving view had, so
// the view goes on from where it looked instead of swinging round to an old heading.
class CameraTargetSetMachine : public Behaviour {
  VANTREL_TYPE(CameraTargetSetMachine, Behaviour)
 public:
  Ref<OrbitCamera> OnFoot;

  void update() override;

 private:
  bool driving_ = false;
};

}  // namespace vantrel
