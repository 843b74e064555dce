/*
 * Turns all set tyres by one shared angle per update, gated by whether the car is moving.
 */
#include "cinematics/objects/RotateAround.h"

#include "platform/math/Mathf.h"
#include "platform/physics/IVehicleController.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(RotateAround)

void RotateAround::reflect(TypeBuilder<RotateAround>& t) {
  t.field("speed", &RotateAround::speed);
  t.field("Tires", &RotateAround::Tires);
  t.field("CurrentCar", &RotateAround::CurrentCar);
}

void RotateAround::update() {
  const auto* car = dynamic_cast<const IVehicleController*>(CurrentCar.get());
  // A null car or one lacking the interface counts as standing still.
  const float moving = car && car->currentSpeed() > 0.1f ? 1.0f : 0.0f;
  // With speed 5 and a 0.02 s frame, the fraction 0.1 gives 12 degrees.
  const float degrees = mathf::lerp(0.0f, 120.0f, moving * speed * engine().time().deltaTime);
  for (auto& tire : Tires)
    if (tire) tire->rotate({degrees, 0, 0});
}

}  // namespace vantrel
