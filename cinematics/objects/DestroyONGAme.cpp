/*
 * Queues the owning object for destruction from its creation call; the behaviour keeps no state of
 * its own.
 */
#include "cinematics/objects/DestroyONGAme.h"

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(DestroyONGAme)

void DestroyONGAme::reflect(TypeBuilder<DestroyONGAme>&) {}

void DestroyONGAme::awake() { engine().destroy(&gameObject()); }

}  // namespace vantrel
