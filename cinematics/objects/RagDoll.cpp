/*
 * Draws one delay at start, counts frame time against it and then disables the animator.
 */
#include "cinematics/objects/RagDoll.h"

#include "platform/anim/Animator.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(RagDoll)

void RagDoll::reflect(TypeBuilder<RagDoll>& t) {
  t.privateField("time", &RagDoll::time);
  t.privateField("counter", &RagDoll::counter);
}

void RagDoll::start() { time = engine().random().range(1.0f, 4.0f); }

void RagDoll::update() {
  counter += engine().time().deltaTime;
  // Stays true from then on, so an animator re-enabled elsewhere is disabled again at the next
  // update.
  if (counter > time)
    if (auto* animator = getComponent<Animator>()) animator->setEnabled(false);
}

}  // namespace vantrel
