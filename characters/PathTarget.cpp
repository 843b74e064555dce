/*
 * Defines two marker components whose reflect functions are empty because neither has fields.
 */
#include "characters/PathTarget.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(PathTarget)
VANTREL_DEFINE_TYPE(PathFollow)

void PathTarget::reflect(TypeBuilder<PathTarget>&) {}
void PathFollow::reflect(TypeBuilder<PathFollow>&) {}

}  // namespace vantrel
