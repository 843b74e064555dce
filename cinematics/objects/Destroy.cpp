#include "cinematics/objects/Destroy.h"

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Destroy)

void Destroy::reflect(TypeBuilder<Destroy>&) {}

void Destroy::update() {
  // An object already on its way out stays findable until the frame ends; skip it.
  GameObject* mark = nullptr;
  engine().forEachObject(false, [&](GameObject& go) {
    if (go.name() == "Mark" && !go.destroyPending()) {
      mark = &go;
      return false;
    }
    return true;
  });
  if (mark) engine().destroy(mark);
}

}  // namespace vantrel
