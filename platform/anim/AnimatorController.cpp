#include "platform/anim/AnimatorController.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(AnimatorController)
void AnimatorController::reflect(TypeBuilder<AnimatorController>&) {}

}  // namespace vantrel
