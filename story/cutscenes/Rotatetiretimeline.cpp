/*
 * Turns a list of tires by a frame-time-dependent step, under two separate flags that are also
 * reachable by name through reflection.
 */
#include "story/cutscenes/Rotatetiretimeline.h"

#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Rotatetiretimeline)

void Rotatetiretimeline::reflect(TypeBuilder<Rotatetiretimeline>& t) {
  t.field("speed", &Rotatetiretimeline::speed);
  t.field("Tires", &Rotatetiretimeline::Tires);
  t.field("rotate", &Rotatetiretimeline::rotate);
  t.field("Q", &Rotatetiretimeline::Q);
  t.op("canRotate", &Rotatetiretimeline::canRotate);
  t.op("canRotateNMegative", &Rotatetiretimeline::canRotateNMegative);
}

void Rotatetiretimeline::update() {
  // With speed 5 and a frame of 0.02 s the fraction is 0.1, which gives a step of 12 degrees.
  const float step = mathf::lerp(0, 120, speed * engine().time().deltaTime);
  if (rotate)
    for (auto& tire : Tires)
      if (tire) tire->rotate(Vector3(step, 0, 0));
  // Not an else: with both flags on, the two turns cancel out.
  if (Q)
    for (auto& tire : Tires)
      if (tire) tire->rotate(Vector3(-step, 0, 0));
}

}  // namespace vantrel
