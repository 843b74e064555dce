/*
 * Writes false to the animator parameter named by the reflected string on state exit; entry and
 * update write nothing.
 */
#include "cinematics/objects/m_AnimatorExitBool.h"

#include "platform/anim/Animator.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(m_AnimatorExitBool)

void m_AnimatorExitBool::reflect(TypeBuilder<m_AnimatorExitBool>& t) {
  t.field("BoolString", &m_AnimatorExitBool::BoolString);
}

void m_AnimatorExitBool::onStateExit(Animator& animator, const AnimatorStateInfo&, int) {
  animator.setBool(BoolString, false);
}

}  // namespace vantrel
