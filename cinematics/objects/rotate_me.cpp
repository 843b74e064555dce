/*
 * Reads the stored turn afresh in each update, so a changed value takes effect without any caching
 * here.
 */
#include "cinematics/objects/rotate_me.h"

#include "core/PrefKeys.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(rotate_me)

void rotate_me::reflect(TypeBuilder<rotate_me>&) {}

void rotate_me::update() {
  transform().rotate({PrefKeys::getFloat(engine().prefs(), PrefKeys::Rotatespeed), 0, 0});
}

}  // namespace vantrel
