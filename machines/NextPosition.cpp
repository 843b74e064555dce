/*
 * Hides this checkpoint and advances the stored index when a collider enters, whatever its tag.
 */
#include "machines/NextPosition.h"

#include "core/PrefKeys.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(NextPosition)

void NextPosition::reflect(TypeBuilder<NextPosition>&) {}

void NextPosition::onTriggerEnter(Collider&) {
  gameObject().setActive(false);
  PrefStore& prefs = engine().prefs();
  // A stored 2 becomes 3, and FollowTarget then turns to Targets[3].
  PrefKeys::setInt(prefs, PrefKeys::NextTarget, PrefKeys::getInt(prefs, PrefKeys::NextTarget) + 1);
}

}  // namespace vantrel
