/*
 * Puts TweenAnimation into the reflection registry, its one tween type.
 */
#include "platform/tween/TweenAnimationTypes.h"

#include "platform/reflect/Reflect.h"
#include "platform/tween/TweenAnimation.h"

namespace vantrel {

void registerTweenAnimationTypes() { registerTypes<TweenAnimation>(); }

}  // namespace vantrel
