/*
 * Answers marker queries from two references read at call time: distances from the controlled
 * transform, screen points through the camera. Each query gives no value while its own reference
 * is empty, and awake() claims the shared instance slot for this object.
 */
#include "platform/hud/HudNavigationSystem.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(HudNavigationSystem)

void HudNavigationSystem::reflect(TypeBuilder<HudNavigationSystem>& t) {
  t.field("PlayerCamera", &HudNavigationSystem::PlayerCamera);
  t.field("PlayerController", &HudNavigationSystem::PlayerController);
}

void HudNavigationSystem::awake() { instance_.claim(this); }

std::optional<float> HudNavigationSystem::distanceTo(Vector3 target) const {
  if (!PlayerController) return std::nullopt;
  return Vector3::distance(PlayerController->position(), target);
}

std::optional<Vector3> HudNavigationSystem::screenPointOf(Vector3 target) const {
  if (!PlayerCamera) return std::nullopt;
  return PlayerCamera->worldToScreenPoint(target);
}

}  // namespace vantrel
