/*
 * Runs one scripted action on a character and, if a marker is given, holds or eases the character
 * onto it. SetAction resets the placement state, finds the performer, starts its animation and
 * joins the game manager's tick list; TickUpdate then moves the body until its timer runs out and
 * leaves the list. The registered_ flag ties AddUpdate and RemoveUpdate together, so the trigger
 * is listed at most once.
 */
#include "characters/actions/ActionTrigger.h"

#include "characters/actions/HumanoidBehavior.h"
#include "characters/actions/StateIK.h"
#include "cinematics/glue/AnimationEventTriggers.h"
#include "core/GameManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(ActionTrigger)

struct ActionTriggerFields {
  static void add(TypeBuilder<ActionTrigger>& t) {
    using A = ActionTrigger;
    t.privateField("PositionSetTimer", &A::PositionSetTimer);
    t.privateField("PositionLerpTimer", &A::PositionLerpTimer);
    t.privateField("PositionSet", &A::PositionSet);
    t.privateField("timer", &A::timer);
  }
};

void ActionTrigger::reflect(TypeBuilder<ActionTrigger>& t) {
  t.field("IsPlayer", &ActionTrigger::IsPlayer);
  t.field("ActionToPerform", &ActionTrigger::ActionToPerform);
  t.field("Behavior", &ActionTrigger::Behavior);
  t.field("AnimationEvents", &ActionTrigger::AnimationEvents);
  t.field("TeleportPosition", &ActionTrigger::TeleportPosition);
  t.field("Lerp", &ActionTrigger::Lerp);
  t.field("LerpSpeed", &ActionTrigger::LerpSpeed);
  t.field("Ik", &ActionTrigger::Ik);
  t.field("OnActionStart", &ActionTrigger::OnActionStart);
  t.field("OnActionStop", &ActionTrigger::OnActionStop);
  ActionTriggerFields::add(t);
  t.op("SetAction", &ActionTrigger::SetAction);
  t.op("StopAction", &ActionTrigger::StopAction);
}

// The resets let the same trigger place its character again on a later call. Without a performer
// it returns early, so neither the hand targets nor OnActionStart are touched.
void ActionTrigger::SetAction() {
  PositionSet = false;
  timer = 0;
  // An assigned Behavior takes precedence; the player is looked up only when it is empty, and then
  // kept for later calls.
  if (IsPlayer && !Behavior)
    if (GameManager* gm = GameManager::Instance(engine()))
      if (gm->Player) Behavior = gm->Player->getComponent<HumanoidBehavior>();
  HumanoidBehavior* performer = Behavior.get();
  if (!performer) return;
  performer->SetAction(ActionToPerform, this);
  if (AnimationEvents) performer->AnimationTriggers = AnimationEvents;
  if (StateIK* ik = Ik.get()) ik->SetIk(true);
  if (TeleportPosition) AddUpdate();
  OnActionStart.invoke();
}

// OnActionStop fires even when there is no performer, unlike OnActionStart.
void ActionTrigger::StopAction() {
  if (HumanoidBehavior* performer = Behavior.get()) performer->StopAction();
  if (StateIK* ik = Ik.get()) ik->SetIk(false);
  OnActionStop.invoke();
}

// Without a manager the flag stays false, so a later SetAction can try again.
void ActionTrigger::AddUpdate() {
  if (registered_) return;
  if (GameManager* gm = GameManager::Instance(engine())) {
    gm->m_TickUpdate.add(*this, &ActionTrigger::TickUpdate);
    registered_ = true;
  }
}

void ActionTrigger::RemoveUpdate() {
  if (!registered_) return;
  registered_ = false;
  if (GameManager* gm = GameManager::Instance(engine())) gm->m_TickUpdate.remove(*this, &ActionTrigger::TickUpdate);
}

void ActionTrigger::TickUpdate() {
  if (PositionSet) return;
  HumanoidBehavior* performer = Behavior.get();
  Transform* marker = TeleportPosition.get();
  if (!performer || !marker) {
    RemoveUpdate();
    return;
  }
  Transform& body = performer->transform();
  const float dt = engine().time().deltaTime;
  if (!Lerp) {
    // Repeated on every tick of the window, which holds the body on the marker against other
    // movement between ticks.
    body.setPositionAndRotation(marker->position(), marker->rotation());
  } else {
    // This is a share of the remaining way, not of the whole. At dt 0.02 and LerpSpeed 2 each tick
    // covers 0.04 of it, so after 2 s about 0.96^100, or 1.7 %, of the distance is left.
    const float f = dt * LerpSpeed;
    body.setPositionAndRotation(Vector3::lerp(body.position(), marker->position(), f),
                                Quaternion::slerp(body.rotation(), marker->rotation(), f));
  }
  timer += dt;
  if (timer >= (Lerp ? PositionLerpTimer : PositionSetTimer)) {
    PositionSet = true;
    RemoveUpdate();
  }
}

}  // namespace vantrel
