#include "machines/ExcavatorControl.h"

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Widget.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(ExcavatorControl)

void ExcavatorControl::reflect(TypeBuilder<ExcavatorControl>& t) {
  t.field("cmra", &ExcavatorControl::cmra);
  t.field("ExcavatorSound", &ExcavatorControl::ExcavatorSound);
  t.field("key", &ExcavatorControl::key);
}

void ExcavatorControl::update() {
  const Input& in = engine().input();
  if (!key.empty()) {
    if (in.getKey(key)) {
      hold(engine().time().deltaTime);
      return;
    }
    if (in.getKeyUp(key))
      if (GameObject* sound = ExcavatorSound.get()) sound->setActive(false);
  }
  // The pointer works the control only while it is shown and usable: its WidgetGroups (the
  // HUD's touch controls) hide it without touch and make it inert under a panel, and a
  // camera that is off draws it nowhere.
  Camera* camera = cmra.get();
  if (!camera || !camera->isActiveAndEnabled() || !widgetUsable(*this) || widgetAlpha(gameObject()) <= 0) return;
  ray_ = camera->screenPointToRay(in.pointerPosition());
  hit_ = Physics::of(engine()).raycast(ray_);
  if (!hit_ || !hit_->collider) return;
  const bool onThis = &hit_->collider->gameObject() == &gameObject();
  if (in.pointerHeld() && onThis) hold(engine().time().deltaTime);
  if (in.pointerUp() && onThis)
    if (GameObject* sound = ExcavatorSound.get()) sound->setActive(false);
}

void ExcavatorControl::soundOn() const {
  if (GameObject* sound = ExcavatorSound.get()) sound->setActive(true);
}

namespace arm {

bool turnWithin(GameObject& joint, float low, float high, float degrees, float stopAt) {
  const float a = joint.transform().localEulerAngles().x;
  if (!(a < low || a > high)) return false;
  // Signed angles (-180..180) so that the travel through 0 is continuous.
  const float from = mathf::deltaAngle(0, a);
  const float stop = mathf::deltaAngle(0, stopAt);
  if (degrees > 0 && from < stop) degrees = std::min(degrees, stop - from);
  if (degrees < 0 && from > stop) degrees = std::max(degrees, stop - from);
  joint.transform().rotate({degrees, 0, 0});
  return true;
}

bool snapWithin(GameObject& joint, float from, float to, float angle) {
  const float a = joint.transform().localEulerAngles().x;
  // Both ends belong to the window. A boom lifted from 340.2 to 339.9 lies in 337 to 343 and is
  // set to 341, back inside its move window.
  if (a < from || a > to) return false;
  joint.transform().setLocalEulerAngles({angle, 0, 0});
  return true;
}

}  // namespace arm

}  // namespace vantrel
