#include "core/QorMethods.h"

#include "platform/scene/Transform.h"

namespace vantrel {

void QorMethods::Align(Transform* target, const Transform* AlighTo) {
  if (!target || !AlighTo) return;
  target->setPositionAndRotation(AlighTo->position(), AlighTo->rotation());
}

}  // namespace vantrel
