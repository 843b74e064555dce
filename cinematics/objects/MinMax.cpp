/*
 * Implements the range's draw and clamp, both reading the bounds as stored.
 */
#include "cinematics/objects/MinMax.h"

#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

void MinMax::reflect(TypeBuilder<MinMax>& t) {
  t.field("min", &MinMax::min);
  t.field("max", &MinMax::max);
}

float MinMax::RandomValue() const {
  // Without a current engine there is no generator, so the lower bound is returned.
  Engine* e = Engine::current();
  return e ? e->random().range(min, max) : min;
}

float MinMax::Clamp(float value) const { return mathf::clamp(value, min, max); }

}  // namespace vantrel
