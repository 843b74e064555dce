/*
 * Turns the lookers when a tagged collider enters, then fires the event, once per matching tag
 * entry. The direction runs from the volume to the collider, and the blend starts from the
 * volume's own rotation, so all lookers get the same result.
 */
#include "cinematics/glue/LookAtTrigger.h"

#include "cinematics/glue/TriggerTags.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(LookAtTrigger)

void LookAtTrigger::reflect(TypeBuilder<LookAtTrigger>& t) {
  t.field("TriggerTags", &LookAtTrigger::TriggerTags);
  t.field("Looker", &LookAtTrigger::Looker);
  t.field("OnTriggerEnterEvent", &LookAtTrigger::OnTriggerEnterEvent);
  t.field("OnTriggerExitEvent", &LookAtTrigger::OnTriggerExitEvent);
}

void LookAtTrigger::onTriggerEnter(Collider& other) {
  const int n = matchingTagCount(TriggerTags, other.gameObject());
  for (int i = 0; i < n; ++i) {
    const Vector3 direction = other.transform().position() - transform().position();
    // Only the turn about the vertical: drop the pitch and roll parts of the look.
    Quaternion target = Quaternion::lookRotation(direction);
    target.x = 0;
    target.z = 0;
    // Clearing x and z shortens the quaternion, so it must be brought back to unit length before
    // the slerp.
    target = target.normalized();
    const Quaternion own = transform().rotation();
    // Reaches 1 at a frame time of 0.01 s: a 0.02 s frame turns fully, a 0.005 s frame halfway.
    const float f = mathf::clamp01(100.0f * engine().time().deltaTime);
    for (auto& looker : Looker)
      if (looker) looker->setRotation(Quaternion::slerp(own, target, f));
    OnTriggerEnterEvent.invoke();
  }
}

void LookAtTrigger::onTriggerExit(Collider& other) {
  const int n = matchingTagCount(TriggerTags, other.gameObject());
  for (int i = 0; i < n; ++i) OnTriggerExitEvent.invoke();
}

}  // namespace vantrel
