#include "machines/CameraTargetSetMachine.h"

#include "machines/SwitchManager.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicles/VehicleController.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(CameraTargetSetMachine)

void CameraTargetSetMachine::reflect(TypeBuilder<CameraTargetSetMachine>&) {}

void CameraTargetSetMachine::update() {
  VirtualCamera* cam = getComponent<VirtualCamera>();
  if (!cam) return;
  SwitchManager* sm = SwitchManager::instance.get(engine());
  VehicleController* car = sm ? sm->CurrentCar.get() : nullptr;
  const GameObject* rig = sm ? sm->CarCamera.get() : nullptr;
  const bool driving = car && rig && rig->activeInHierarchy();
  if (driving) cam->Follow = &car->transform();
  if (cam->enabled() != driving) cam->setEnabled(driving);
}

}  // namespace vantrel
