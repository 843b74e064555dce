/*
 * Starts one endless back-and-forth tween when the object starts, taking its target from the local
 * scale read at that moment.
 */
#include "cinematics/objects/ItweenScaling.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(ItweenScaling)

void ItweenScaling::reflect(TypeBuilder<ItweenScaling>&) {}

void ItweenScaling::start() {
  const Vector3 scale = transform().localScale();
  TweenArgs a;
  // A scale x of 2 gives a target x of 6; y is left unset.
  a.x = 3 * scale.x;
  a.z = 3 * scale.z;
  a.time = 0.5f;
  a.easeType = EaseType::linear;
  a.loopType = LoopType::pingPong;
  Tween::moveTo(gameObject(), a);
}

}  // namespace vantrel
