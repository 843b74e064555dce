/*
 * Writes one named animator parameter from three state callbacks, each with its own reflected
 * value. The callbacks keep no memory of earlier writes, so the latest one decides what they leave
 * in the parameter.
 */
#include "cinematics/objects/m_AnimatorSetBool.h"

#include "platform/anim/Animator.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(m_AnimatorSetBool)

void m_AnimatorSetBool::reflect(TypeBuilder<m_AnimatorSetBool>& t) {
  t.field("BoolString", &m_AnimatorSetBool::BoolString);
  t.field("BoolEnterValue", &m_AnimatorSetBool::BoolEnterValue);
  t.field("BoolUpdate", &m_AnimatorSetBool::BoolUpdate);
  t.field("BoolExitValue", &m_AnimatorSetBool::BoolExitValue);
}

void m_AnimatorSetBool::onStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
  animator.setBool(BoolString, BoolEnterValue);
}

void m_AnimatorSetBool::onStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
  // Written on every update, so it replaces the entry value from the first update on.
  animator.setBool(BoolString, BoolUpdate);
}

void m_AnimatorSetBool::onStateExit(Animator& animator, const AnimatorStateInfo&, int) {
  animator.setBool(BoolString, BoolExitValue);
}

}  // namespace vantrel
