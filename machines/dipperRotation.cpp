/*
 * Each frame reads both sticks' stored values and turns the dipper at 15 degrees per second, with
 * the arm helpers keeping it between its two end angles.
 */
#include "machines/dipperRotation.h"

#include "core/PrefKeys.h"
#include "machines/ExcavatorControl.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(dipperRotation)

void dipperRotation::reflect(TypeBuilder<dipperRotation>& t) {
  t.field("ExcavatorSound", &dipperRotation::ExcavatorSound);
}

void dipperRotation::update() {
  PrefStore& prefs = engine().prefs();
  const float x = PrefKeys::getFloat(prefs, PrefKeys::x), y = PrefKeys::getFloat(prefs, PrefKeys::y);
  const float x1 = PrefKeys::getFloat(prefs, PrefKeys::x1), y1 = PrefKeys::getFloat(prefs, PrefKeys::y1);
  const float dt = engine().time().deltaTime;
  GameObject& dipper = gameObject();
  const bool upright = x > -0.5f && x < 0.5f;
  auto sound = [this](bool on) {
    if (GameObject* s = ExcavatorSound.get()) s->setActive(on);
  };
  if (y > 0 && upright) {
    if (arm::turnWithin(dipper, 30, 290, -15 * dt, 290)) sound(true);
    // From 292 degrees the joint snaps to 291. That is still above 290, inside the move window, so
    // the opposite push can turn it again; 29 does the same at the low end.
    arm::snapWithin(dipper, 287, 293, 291);
  }
  if (y == 0 && x == 0 && y1 == 0 && x1 == 0) sound(false);
  if (y < 0 && upright) {
    if (arm::turnWithin(dipper, 30, 290, 15 * dt, 31.5f)) sound(true);
    arm::snapWithin(dipper, 30, 33, 29);
  }
}

}  // namespace vantrel
