/*
 * Accumulates frame time in a timer and destroys the owning object once it reaches the limit.
 */
#include "cinematics/objects/DestroyTimerController.h"

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(DestroyTimerController)

void DestroyTimerController::reflect(TypeBuilder<DestroyTimerController>& t) {
  t.field("destroyAfter", &DestroyTimerController::destroyAfter);
  t.privateField("timer", &DestroyTimerController::timer);
}

void DestroyTimerController::update() {
  timer += engine().time().deltaTime;
  // Equality counts: a limit of 0 removes the object on the first update.
  if (destroyAfter <= timer) engine().destroy(&gameObject());
}

}  // namespace vantrel
