/*
 * Turns the object in each update by a frame-scaled step, once for each axis switched on.
 */
#include "cinematics/objects/ObjectRotation.h"

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(ObjectRotation)

void ObjectRotation::reflect(TypeBuilder<ObjectRotation>& t) {
  t.field("speed", &ObjectRotation::speed);
  t.field("x", &ObjectRotation::x);
  t.field("y", &ObjectRotation::y);
  t.field("z", &ObjectRotation::z);
}

void ObjectRotation::update() {
  // At speed 90 and a frame of 0.02 s the step is 1.8 degrees.
  const float step = speed * engine().time().deltaTime;
  if (x) transform().rotate({step, 0, 0});
  if (y) transform().rotate({0, step, 0});
  if (z) transform().rotate({0, 0, step});
}

}  // namespace vantrel
