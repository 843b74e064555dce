/*
 * Points this object at the checkpoint whose index is stored under NextTarget, reading the number
 * afresh in each late update so that other code can advance it. Start resets that index and two
 * more stored values to 0, so a course begins at the first checkpoint.
 */
#include "machines/FollowTarget.h"

#include "core/PrefKeys.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(FollowTarget)

void FollowTarget::reflect(TypeBuilder<FollowTarget>& t) {
  t.field("Targets", &FollowTarget::Targets);
  t.field("target", &FollowTarget::target);
  t.field("tempObj", &FollowTarget::tempObj);
  t.field("next", &FollowTarget::next);
  t.field("distance", &FollowTarget::distance);
  t.field("height", &FollowTarget::height);
  t.field("heightDamping", &FollowTarget::heightDamping);
  t.field("rotationDamping", &FollowTarget::rotationDamping);
}

void FollowTarget::start() {
  PrefStore& prefs = engine().prefs();
  PrefKeys::setInt(prefs, PrefKeys::NextTarget, 0);
  PrefKeys::setInt(prefs, PrefKeys::EndPoint, 0);
  PrefKeys::setInt(prefs, PrefKeys::change, 0);
}

void FollowTarget::lateUpdate() {
  const int n = PrefKeys::getInt(engine().prefs(), PrefKeys::NextTarget);
  // With 3 targets, 0 to 2 are valid; 3 returns here, leaving target, tempObj and the rotation as
  // they were.
  if (n < 0 || n >= static_cast<int>(Targets.size())) return;
  Transform* t = Targets[n].get();
  if (!t) return;
  target = t;
  tempObj = &t->gameObject();
  transform().lookAt(t->position(), Vector3::up());
}

}  // namespace vantrel
