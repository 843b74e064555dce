#pragma once
#include "platform/assets/Asset.h"
#include "platform/object/Object.h"

namespace vantrel {

class Animator;
class CapsuleCollider;
class Transform;

// A character ability kept as data outside the scene: the character parts it works on and
// an overridable move step that does nothing here.
class CharacterAbility : public Asset {
  VANTREL_TYPE(CharacterAbility, Asset)
 public:
  Ref<Transform> m_Transform;
  Ref<Animator> m_Animator;
  Ref<CapsuleCollider> m_Controller;

  void Init(Transform* transform, Animator* animator, CapsuleCollider* charactercontroller);
  virtual void Move() {}
};

// Swimming: its move step only reports itself.
class Swiming : public CharacterAbility {
  VANTREL_TYPE(Swiming, CharacterAbility)
 public:
  void Move() override;
};

}  // namespace vantrel
