#include "cinematics/cameras/CameraTargetSetPlayer.h"

#include "core/GameManager.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/content/FieldPath.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(CameraTargetSetPlayer)

void CameraTargetSetPlayer::reflect(TypeBuilder<CameraTargetSetPlayer>& t) {
  t.field("SetFollow", &CameraTargetSetPlayer::SetFollow);
  t.field("SetLookAt", &CameraTargetSetPlayer::SetLookAt);
}

namespace {

// The animated model the player's character controller drives (its m_Character), reached by
// its reflected name so that the camera layer does not depend on the character folder.
Transform* playerModel(GameManager& gm) {
  if (!gm.Player) return nullptr;
  FieldSlot slot;
  if (!resolveFieldPath(gm.Player->gameObject(), "CharacterController.m_Character", false, &slot, nullptr))
    return nullptr;
  Value v = slot.get();
  auto* c = v.isReference() ? dynamic_cast<Component*>(v.asObject()) : nullptr;
  return c ? &c->transform() : nullptr;
}

}  // namespace

void CameraTargetSetPlayer::onEnable() { startTask(SetTargets()); }

Task CameraTargetSetPlayer::SetTargets() {
  while (!GameManager::Instance(engine())) co_await nextFrame();
  VirtualCamera* cam = getComponent<VirtualCamera>();
  if (!cam) co_return;
  Transform* model = playerModel(*GameManager::Instance(engine()));
  if (SetFollow) cam->Follow = model;
  if (SetLookAt) cam->LookAt = model;
}

}  // namespace vantrel
