/*
 * Reads the vehicle body's velocity on every update, converts its horizontal part to km/h, and
 * sets both the needle's angle and the label from it; without a body both keep their last state.
 */
#include "driving/SpeedNeedle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "driving/DrivingUtil.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(SpeedNeedle)

void SpeedNeedle::reflect(TypeBuilder<SpeedNeedle>& t) {
  t.field("vehicle", &SpeedNeedle::vehicle);
  t.field("label", &SpeedNeedle::label);
  t.field("fullScale", &SpeedNeedle::fullScale);
  t.field("zeroAngle", &SpeedNeedle::zeroAngle);
  t.field("fullAngle", &SpeedNeedle::fullAngle);
  t.field("kmh", &SpeedNeedle::kmh);
}

float SpeedNeedle::angleFor(float kmh, float fullScale, float zeroAngle, float fullAngle) {
  // A full scale of 0 or less leaves the needle at zeroAngle instead of dividing by it. With the
  // defaults, 15 km/h gives 0.5 and 135 - 270 * 0.5 = 0 degrees.
  const float f = fullScale > 0 ? std::clamp(kmh / fullScale, 0.0f, 1.0f) : 0.0f;
  return zeroAngle + (fullAngle - zeroAngle) * f;
}

void SpeedNeedle::update() {
  GameObject* v = vehicle.get();
  RigidBody* body = v ? v->getComponent<RigidBody>() : nullptr;
  if (!body) return;
  Vector3 vel = body->velocity();
  vel.y = 0;
  kmh = vel.magnitude() * 3.6f;
  transform().setLocalEulerAngles(Vector3(0, 0, angleFor(kmh, fullScale, zeroAngle, fullAngle)));
  driving::setLabel(label.get(), std::to_string(static_cast<int>(std::lround(kmh))) + " km/h");
}

}  // namespace vantrel
