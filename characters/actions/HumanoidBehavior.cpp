/*
 * Plays named states on a character's Animator and turns the character towards things. Actions
 * normally arrive from an ActionTrigger, which calls SetAction here and may also supply the
 * AnimationTriggers that ActionEvents forwards to. Every use of the Animator in playing or
 * stopping goes through fetchStateMachine, so these calls also work before start has run.
 */
#include "characters/actions/HumanoidBehavior.h"

#include "characters/actions/ActionTrigger.h"
#include "cinematics/glue/AnimationEventTriggers.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(HumanoidBehavior)

void HumanoidBehavior::reflect(TypeBuilder<HumanoidBehavior>& t) {
  t.field("CharacterName", &HumanoidBehavior::CharacterName);
  t.field("DefaultAction", &HumanoidBehavior::DefaultAction);
  t.field("ActionPerforming", &HumanoidBehavior::ActionPerforming);
  t.field("CurrentTrigger", &HumanoidBehavior::CurrentTrigger);
  t.field("AnimationTriggers", &HumanoidBehavior::AnimationTriggers);
  t.privateField("m_Animator", &HumanoidBehavior::m_Animator);
  t.op("SetDefaultState", &HumanoidBehavior::SetDefaultState);
  t.op("StopAction", &HumanoidBehavior::StopAction);
  t.op("ActionEvents", &HumanoidBehavior::ActionEvents);
  t.field("LookAtTimer", &HumanoidBehavior::LookAtTimer);
  t.op("LookAt", static_cast<void (HumanoidBehavior::*)(Transform*)>(&HumanoidBehavior::LookAt));
}

// The result is cached, and the search repeats only while the reference is empty. Callers must
// handle null.
Animator* HumanoidBehavior::fetchStateMachine() {
  if (!m_Animator) {
    m_Animator = getComponent<Animator>();
    if (!m_Animator) m_Animator = gameObject().getComponentInChildren<Animator>(true);
  }
  return m_Animator.get();
}

void HumanoidBehavior::start() {
  fetchStateMachine();
  SetDefaultState();
}

// Goes through the trigger rather than straight to SetAction, so the default action's placement,
// hand targets and events run too.
void HumanoidBehavior::SetDefaultState() {
  if (ActionTrigger* a = DefaultAction.get()) a->SetAction();
}

void HumanoidBehavior::SetAction(const std::string& action, ActionTrigger*) {
  Animator* anim = fetchStateMachine();
  if (!anim) return;
  anim->crossFadeInFixedTime(action, 0.1f);
  anim->setBool("Action", true);
}

void HumanoidBehavior::StopAction() {
  Animator* anim = fetchStateMachine();
  if (!anim) return;
  anim->setBool("Action", false);
  anim->crossFadeInFixedTime("None", 0.1f);
}

void HumanoidBehavior::ActionEvents(std::string str) {
  if (AnimationEventTriggers* t = AnimationTriggers.get()) t->EventTrigger(std::move(str));
}

// Each call covers only part of the turn, so it has to be repeated every frame: at a frame time of
// 0.02 and a timer of 5 it closes 0.1 of the remaining angle.
void HumanoidBehavior::LookAt(Transform* t, float timer) {
  if (!t) return;
  Transform& self = transform();
  const Vector3 dir = t->position() - self.position();
  // A target at the character's own position gives no direction to look in.
  if (dir.magnitude() < 1e-6f) return;
  Quaternion look = Quaternion::lookRotation(dir);
  // Dropping x and z leaves only the turn about the vertical, so a higher or lower target does not
  // tilt the body. The result is no longer of unit length and must be normalised before the slerp.
  look.x = 0;
  look.z = 0;
  look = look.normalized();
  self.setRotation(Quaternion::slerp(self.rotation(), look, engine().time().deltaTime * timer));
}

}  // namespace vantrel
