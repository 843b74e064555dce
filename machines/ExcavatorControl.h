#pragma once
#include <optional>
#include <string>

#include "platform/math/Ray.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

// What the excavator's pointer controls share: a control is an object of the 3D scene with
// a collider, seen through `cmra`. Every frame the control casts a ray from the camera
// through the pointer; while the primary button is held on its own collider it moves its
// joints (`hold`), and a release on it silences `ExcavatorSound`. The pointer counts only
// while the control is shown and usable: `cmra` is on and the enclosing WidgetGroups are
// interactable with a visible alpha (the HUD shows them as touch controls). Speeds are on
// scaled time, so the arm stands still while the game is paused.
class ExcavatorControl : public Behaviour {
  VANTREL_TYPE(ExcavatorControl, Behaviour)
 public:
  Ref<Camera> cmra;
  Ref<GameObject> ExcavatorSound;
  // A keyboard key that works the control as the pointer held on it does (the desktop's
  // stand-in for a finger; "" for none). Its release silences the sound like a pointer
  // release on the control.
  std::string key;

  void update() override;
  // The last pointer ray and what it hit (nothing before the first frame, or on a miss).
  const Ray& lastRay() const { return ray_; }
  const std::optional<RaycastHit>& lastHit() const { return hit_; }

 protected:
  // The control's movement for one frame held on it; dt is the scaled frame step.
  virtual void hold(float dt) { (void)dt; }
  void soundOn() const;

 private:
  Ray ray_;
  std::optional<RaycastHit> hit_;
};

// One arm joint's angle windows: inside the move window a control turns the joint by its
// step; inside the snap window the joint is set back to a fixed angle (a, 0, 0). Angles are
// the local X Euler angle as read back, in 0 <= a < 360.
namespace arm {
// Turns the joint about its local X axis when its angle is below `low` or above `high`;
// returns whether it turned. The turn stops at `stopAt` (the middle of the snap window
// ahead), so that a long frame cannot carry the joint past its snap window and out of both
// windows, where no control would move it again.
bool turnWithin(GameObject& joint, float low, float high, float degrees, float stopAt);
// Sets the joint to (angle, 0, 0) when its X angle lies in [from, to]; returns whether it did.
bool snapWithin(GameObject& joint, float from, float to, float angle);
}  // namespace arm

}  // namespace vantrel
