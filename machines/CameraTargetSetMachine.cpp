/*
 * Derives one driving flag per frame from the switch manager's car and camera rig, and compares it
 * with the previous frame's to catch the moment of getting out. A missing manager, car or rig
 * counts as not driving.
 */
#include "machines/CameraTargetSetMachine.h"

#include "machines/SwitchManager.h"
#include "platform/cameras/OrbitCamera.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/vehicles/VehicleController.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(CameraTargetSetMachine)

void CameraTargetSetMachine::reflect(TypeBuilder<CameraTargetSetMachine>& t) {
  t.field("OnFoot", &CameraTargetSetMachine::OnFoot);
}

void CameraTargetSetMachine::update() {
  VirtualCamera* cam = getComponent<VirtualCamera>();
  if (!cam) return;
  SwitchManager* sm = SwitchManager::instance.get(engine());
  VehicleController* car = sm ? sm->CurrentCar.get() : nullptr;
  const GameObject* rig = sm ? sm->CarCamera.get() : nullptr;
  const bool driving = car && rig && rig->activeInHierarchy();
  // Follow keeps the last machine after getting out.
  if (driving) cam->Follow = &car->transform();
  // The driving view looks along its heading, so its own yaw is the heading to hand on.
  if (OrbitCamera* orbit = OnFoot.get(); orbit && driving_ && !driving)
    orbit->xAxis.value = mathf::deltaAngle(0, cam->transform().eulerAngles().y);
  // Stored only after the comparison above, which needs last frame's value to see the change.
  driving_ = driving;
  if (cam->enabled() != driving) cam->setEnabled(driving);
}

}  // namespace vantrel
