#include "cinematics/objects/poses.h"

#include "platform/anim/Animator.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(poses)

void poses::reflect(TypeBuilder<poses>& t) { t.field("pose", &poses::pose); }

void poses::start() {
  // The draw excludes its upper bound: 1..11. A scene value of 12 is kept as it is.
  if (pose <= 0 || pose >= 13) pose = engine().random().range(1, 12);
  if (auto* animator = getComponent<Animator>()) animator->setInteger("pose", pose);
}

}  // namespace vantrel
