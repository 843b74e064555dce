/*
 * Turns the start of a collision into a lost life. A contact must offer a collider, carry a listed
 * tag and be fast enough, tested in that order, before it is counted and passed to the HUD script.
 */
#include "driving/CrashContact.h"

#include <algorithm>

#include "driving/HudCameraScript.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(CrashContact)

void CrashContact::reflect(TypeBuilder<CrashContact>& t) {
  t.field("tags", &CrashContact::tags);
  t.field("minSpeed", &CrashContact::minSpeed);
  t.readOnly<int>("crashes", [](const CrashContact& c) { return c.crashes(); });
}

void CrashContact::onCollisionEnter(const Collision& c) {
  if (!c.collider) return;
  const GameObject& other = c.collider->gameObject();
  if (std::none_of(tags.begin(), tags.end(), [&](const std::string& t) { return other.compareTag(t); })) return;
  if (c.relativeVelocity.magnitude() < minSpeed) return;
  // Counted before the HUD lookup, so a crash is recorded even when no life can be taken.
  ++crashes_;
  if (GameObject* h = engine().find("Hud Camera"))
    if (auto* hud = h->getComponent<HudCameraScript>()) hud->consumeLife();
}

}  // namespace vantrel
