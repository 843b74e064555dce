/*
 * Locking is repeated each tick, so an unlock made elsewhere does not last; hiding happens once,
 * so a later show stays.
 */
#include "cinematics/effects/CursorLockHide.h"

#include "platform/services/AppServices.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(CursorLockHide)

void CursorLockHide::reflect(TypeBuilder<CursorLockHide>&) {}

void CursorLockHide::start() { engine().app().setPointerVisible(false); }

void CursorLockHide::update() { engine().app().setPointerLocked(true); }

}  // namespace vantrel
