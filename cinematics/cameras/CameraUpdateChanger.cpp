/*
 * Passes a preset update method to the camera manager when its operation is called.
 */
#include "cinematics/cameras/CameraUpdateChanger.h"

#include "cinematics/cameras/CameraManager.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(CameraUpdateChanger)

void CameraUpdateChanger::reflect(TypeBuilder<CameraUpdateChanger>& t) {
  t.field("m_UpdateMethod", &CameraUpdateChanger::m_UpdateMethod);
  t.op("ChangeCameraUpdateMode", &CameraUpdateChanger::ChangeCameraUpdateMode);
}

void CameraUpdateChanger::ChangeCameraUpdateMode() {
  // The manager is looked up at each call; without one the request is dropped and not repeated
  // later.
  if (CameraManager* cm = CameraManager::Instance(engine())) cm->ChangeCameraUpdateMode(m_UpdateMethod);
}

}  // namespace vantrel
