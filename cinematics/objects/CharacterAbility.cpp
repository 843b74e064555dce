/*
 * Gives an ability its character parts through Init and leaves the actual step to Move, which
 * subclasses override.
 */
#include "cinematics/objects/CharacterAbility.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(CharacterAbility)
VANTREL_DEFINE_TYPE(Swiming)

void CharacterAbility::reflect(TypeBuilder<CharacterAbility>& t) {
  t.field("m_Transform", &CharacterAbility::m_Transform);
  t.field("m_Animator", &CharacterAbility::m_Animator);
  t.field("m_Controller", &CharacterAbility::m_Controller);
  // Move is virtual, so calling this operation on a Swiming runs the override.
  t.op("Move", &CharacterAbility::Move);
}

void Swiming::reflect(TypeBuilder<Swiming>&) {}

void CharacterAbility::Init(Transform* transform, Animator* animator, CapsuleCollider* charactercontroller) {
  m_Transform = transform;
  m_Animator = animator;
  m_Controller = charactercontroller;
}

void Swiming::Move() {
  // There may be no current engine, in which case nothing is logged.
  if (Engine* e = Engine::current()) e->log().log("Swiming");
}

}  // namespace vantrel
