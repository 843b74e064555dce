/*
 * Turns the cab for the two slew controls: while one is held, each frame adds its speed times dt
 * to the cab's yaw and then switches the sound on.
 */
#include "machines/CabRotation.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(CabRotation)
VANTREL_DEFINE_TYPE(CabRotation1)

void CabRotation::reflect(TypeBuilder<CabRotation>& t) { t.field("cab", &CabRotation::cab); }
void CabRotation1::reflect(TypeBuilder<CabRotation1>& t) { t.field("cab", &CabRotation1::cab); }

namespace {
void slew(const Ref<GameObject>& cab, float degrees) {
  if (GameObject* c = cab.get()) c->transform().rotate({0, degrees, 0});
}
}  // namespace

void CabRotation::hold(float dt) {
  if (!cab) return;
  // At -15 degrees per second, a 0.02 s frame turns the cab by -0.3 degrees.
  slew(cab, kSpeed * dt);
  soundOn();
}

void CabRotation1::hold(float dt) {
  if (!cab) return;
  slew(cab, kSpeed * dt);
  soundOn();
}

}  // namespace vantrel
