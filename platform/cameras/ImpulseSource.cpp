/*
 * Hands a scaled velocity to each brain the engine finds, and keeps a count and the last unscaled
 * velocity for readers.
 */
#include "platform/cameras/ImpulseSource.h"

#include "platform/cameras/CameraBrain.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(ImpulseSource)

void ImpulseSource::reflect(TypeBuilder<ImpulseSource>& t) {
  t.field("defaultVelocity", &ImpulseSource::defaultVelocity);
  t.field("amplitudeGain", &ImpulseSource::amplitudeGain);
  t.field("impulseDuration", &ImpulseSource::impulseDuration);
  t.readOnly<int>("impulseCount", [](const ImpulseSource& s) { return s.impulseCount(); });
  // The casts pick one overload each, as the bare name is ambiguous.
  t.op("GenerateImpulse", static_cast<void (ImpulseSource::*)()>(&ImpulseSource::GenerateImpulse));
  t.op("GenerateImpulse", static_cast<void (ImpulseSource::*)(Vector3)>(&ImpulseSource::GenerateImpulse));
}

void ImpulseSource::GenerateImpulse(Vector3 velocity) {
  if (!isActiveAndEnabled()) return;
  // Counted even when no brain is found or the duration makes the brains ignore it.
  ++count_;
  last_ = velocity;
  for (CameraBrain* b : engine().findObjectsOfType<CameraBrain>()) b->addImpulse(velocity * amplitudeGain, impulseDuration);
}

}  // namespace vantrel
