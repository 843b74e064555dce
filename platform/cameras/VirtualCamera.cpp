/*
 * Works out a pose from the optional Follow and LookAt targets and stores it in state_, which the
 * brain reads for showing and blending. Enabling and disabling register the camera with the
 * brains, which then call updateState. Whether it is live is not stored here but asked of the
 * brains.
 */
#include "platform/cameras/VirtualCamera.h"

#include "platform/cameras/CameraBrain.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(VirtualCamera)

void VirtualCamera::reflect(TypeBuilder<VirtualCamera>& t) {
  t.field("Priority", &VirtualCamera::Priority);
  t.field("Follow", &VirtualCamera::Follow);
  t.field("LookAt", &VirtualCamera::LookAt);
  t.field("fieldOfView", &VirtualCamera::fieldOfView);
  t.field("followOffset", &VirtualCamera::followOffset);
  t.readOnly<bool>("isLive", [](const VirtualCamera& c) { return c.isLive(); });
}

CameraState VirtualCamera::updateState(float) {
  Transform& self = transform();
  Vector3 pos = self.position();
  if (Transform* f = Follow.get()) pos = f->position() + followOffset;
  Quaternion rot = self.rotation();
  if (Transform* l = LookAt.get()) {
    Vector3 dir = l->position() - pos;
    if (dir.sqrMagnitude() > 1e-8f) rot = Quaternion::lookRotation(dir);
  }
  // With neither target set the transform is only read, so whatever else moves the object decides
  // the pose.
  if (Follow || LookAt) self.setPositionAndRotation(pos, rot);
  state_ = {pos, rot, fieldOfView};
  return state_;
}

bool VirtualCamera::isLive() const {
  for (CameraBrain* b : engine().findObjectsOfType<CameraBrain>())
    if (b->activeCamera() == this) return true;
  return false;
}

void VirtualCamera::onEnable() {
  for (CameraBrain* b : engine().findObjectsOfType<CameraBrain>()) b->cameraEnabled(*this);
}

void VirtualCamera::onDisable() {
  for (CameraBrain* b : engine().findObjectsOfType<CameraBrain>(true)) b->cameraDisabled(*this);
}

}  // namespace vantrel
