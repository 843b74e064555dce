#pragma once
#include <optional>

#include "platform/math/Vector3.h"
#include "platform/runtime/SingletonSlot.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Camera;

// The HUD's navigation markers: one system per scene knows the camera the player looks
// through and the object the player controls, so that markers measure distances from
// that object and place themselves on that camera's screen. Whoever hands the player
// between characters and machines re-points both.
class HudNavigationSystem : public Behaviour {
  VANTREL_TYPE(HudNavigationSystem, Behaviour)
 public:
  // The first one created in the loaded scenes, or the first active one found.
  static HudNavigationSystem* Instance() { return instance_.find(); }
  static HudNavigationSystem* Instance(Engine& engine) { return instance_.find(engine); }

  Ref<Camera> PlayerCamera;
  Ref<Transform> PlayerController;

  void awake() override;

  // Distance from the controlled object to `target`, in world units (none without one).
  std::optional<float> distanceTo(Vector3 target) const;
  // Where `target` shows on the player camera's screen (none without a camera).
  std::optional<Vector3> screenPointOf(Vector3 target) const;

 private:
  static inline SingletonSlot<HudNavigationSystem> instance_;
};

}  // namespace vantrel
