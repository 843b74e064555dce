/*
 * Steers a character by feeding a navigation agent's wishes into its motor. start gathers the
 * parts and launches a task that waits for the game manager before making the player the target.
 * Each fixedUpdate re-seats the agent on the character, renews its destination and hands the motor
 * either the agent's desired velocity or zero.
 */
#include "characters/AIController.h"

#include <cmath>

#include "characters/CharacterController.h"
#include "core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavAgent.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(AIController)

void AIController::reflect(TypeBuilder<AIController>& t) {
  t.field("target", &AIController::target);
  t.field("StoppingDistance", &AIController::StoppingDistance);
  t.field("Debug", &AIController::Debug);
  t.privateField("agent", &AIController::agent);
  t.privateField("character", &AIController::character);
  t.privateField("Player", &AIController::Player);
  t.privateField("animator", &AIController::animator);
  t.op("SetTarget", &AIController::SetTarget);
  t.op("SetTargetPlayer", &AIController::SetTargetPlayer);
  t.op("ReachDestination", &AIController::ReachDestination);
}

void AIController::start() {
  agent = gameObject().getComponentInChildren<NavAgent>(true);
  character = getComponent<CharacterController>();
  if (NavAgent* a = agent.get()) {
    a->setEnabled(true);
    a->transform().setParent(&transform(), true);
    // The agent moves its own object, which is pinned back every step; it never turns it.
    a->updateRotation = false;
    a->updatePosition = true;
  }
  animator = getComponent<Animator>();
  startTask(WaitForPlayer());
}

// SetTargetPlayer reads the manager once and does not retry, hence the wait. A target set before
// the wait ends is replaced by the player, or by null if the manager has no Player.
Task AIController::WaitForPlayer() {
  while (!GameManager::Instance(engine())) co_await nextFrame();
  SetTargetPlayer();
}

void AIController::SetTarget(Transform* t) { target = t; }

void AIController::SetTargetPlayer() {
  GameManager* gm = GameManager::Instance(engine());
  target = gm && gm->Player ? &gm->Player->transform() : nullptr;
}

// A missing agent or a route still being computed counts as not arrived, so the caller keeps
// moving.
bool AIController::ReachDestination() const {
  const NavAgent* a = agent.get();
  if (!a) return false;
  return !a->pathPending() && a->remainingDistance() <= a->stoppingDistance &&
         (!a->hasPath() || a->velocity().sqrMagnitude() == 0) && a->pathStatus() == NavPathStatus::Complete;
}

// Angles run from +Z towards +X: global 0 gives (0, 0, 1) and 90 gives about (1, 0, 0). With a
// heading of 90, a local angle of -90 sums to 0 and gives +Z.
Vector3 AIController::DirFromAngel(float angleInDegrees, bool angleIsGlobal) const {
  if (!angleIsGlobal) angleInDegrees += transform().eulerAngles().y;
  const float a = angleInDegrees * mathf::kDeg2Rad;
  return Vector3(std::sin(a), 0, std::cos(a));
}

void AIController::fixedUpdate() {
  NavAgent* a = agent.get();
  CharacterController* c = character.get();
  // Without its parts, or with a target that was destroyed, the step does nothing.
  if (!a || !c || target.expired()) return;
  const Vector3 root = transform().position();
  // A drift of 0.3 is corrected by setting the position; one of 0.8 exceeds the limit and warps
  // the agent.
  if (Vector3::distance(a->transform().position(), root) > 0.5f) a->warp(root);
  else a->transform().setPosition(root);
  Transform* t = target.get();
  if (!t) {
    c->Move(Vector3::zero(), false);
    return;
  }
  a->isStopped = false;
  a->setDestination(t->position());
  // Must precede ReachDestination, which compares against the agent's own value.
  a->stoppingDistance = StoppingDistance;
  if (ReachDestination()) c->Move(Vector3::zero(), false);
  else c->Move(a->desiredVelocity(), false);
}

}  // namespace vantrel
