#include "cinematics/objects/DontDestroy.h"

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(DontDestroy)

void DontDestroy::reflect(TypeBuilder<DontDestroy>& t) {
  t.readOnly<DontDestroy*>("instance", [](const DontDestroy& self) { return instance.get(self.engine()); });
}

void DontDestroy::awake() {
  if (!instance.claim(this)) engine().destroy(&gameObject());
}

void DontDestroy::start() {
  // A copy on its way out at the end of this frame has nothing to keep.
  if (!gameObject().destroyPending()) engine().dontDestroyOnLoad(&gameObject());
}

}  // namespace vantrel
