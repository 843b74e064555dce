/*
 * Registers Sprite as a reflected type with no fields.
 */
#include "platform/ui/Sprite.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Sprite)
void Sprite::reflect(TypeBuilder<Sprite>&) {}

}  // namespace vantrel
