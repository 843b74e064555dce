/*
 * Keeps one safe pose, position and rotation, and returns the vehicle to it after a fall. start()
 * seeds the pose, each checkpoint trigger replaces it, and update() watches the height and uses
 * it.
 */
#include "driving/EdgeRecovery.h"

#include "driving/HudCameraScript.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(EdgeRecovery)

void EdgeRecovery::reflect(TypeBuilder<EdgeRecovery>& t) {
  t.field("checkpoints", &EdgeRecovery::checkpoints);
  t.field("fallHeight", &EdgeRecovery::fallHeight);
  t.field("standHeight", &EdgeRecovery::standHeight);
  t.readOnly<int>("recoveries", [](const EdgeRecovery& e) { return e.recoveries(); });
}

void EdgeRecovery::start() {
  safePosition_ = transform().position();
  safePosition_.y = standHeight;
  safeRotation_ = transform().rotation();
}

void EdgeRecovery::onTriggerEnter(Collider& other) {
  GameObject* group = checkpoints.get();
  Transform* parent = other.transform().parent();
  // Only direct children of the checkpoints object count, so other triggers in the level cannot
  // move the safe pose.
  if (!group || !parent || parent != &group->transform()) return;
  // The checkpoint lies across the road: stand on its centre, facing along the road.
  safePosition_ = other.transform().position();
  safePosition_.y = standHeight;
  safeRotation_ = other.transform().rotation();
}

void EdgeRecovery::update() {
  if (transform().position().y >= fallHeight) return;
  ++recoveries_;
  if (GameObject* h = engine().find("Hud Camera"))
    if (auto* hud = h->getComponent<HudCameraScript>()) hud->consumeLife();
  transform().setPosition(safePosition_);
  transform().setRotation(safeRotation_);
  if (auto* body = getComponent<RigidBody>()) {
    // Without clearing both velocities the body would keep its falling speed and spin after being
    // moved back.
    body->setVelocity(Vector3::zero());
    body->setAngularVelocity(Vector3::zero());
  }
}

}  // namespace vantrel
