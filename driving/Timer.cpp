/*
 * Counts a saved number of seconds down while the trigger is clear, then sets the trigger and
 * refills the count.
 */
#include "driving/Timer.h"

#include "core/PrefKeys.h"
#include "driving/DrivingUtil.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Timer)

void Timer::reflect(TypeBuilder<Timer>& t) {
  t.privateField("nextUsage", &Timer::nextUsage);
  t.privateField("delay", &Timer::delay);
  t.field("trigerTimer", &Timer::trigerTimer);
  t.field("triger", &Timer::triger);
  t.field("remaningTime", &Timer::remaningTime);
  t.op("showCounter", &Timer::showCounter);
}

void Timer::start() {
  delay = 1;
  // Start overwrites whatever the scene set for these fields.
  trigerTimer = 600;
  triger = false;
  remaningTime = PrefKeys::getFloat(engine().prefs(), PrefKeys::RemaningTime);
}

void Timer::update() {
  // The refilled count then stands still, because the step below runs only while triger is false.
  if (remaningTime <= 0) {
    triger = true;
    remaningTime = trigerTimer;
  }
  const float now = static_cast<float>(engine().time().time);
  if (now > nextUsage && !triger) {
    // The next step is timed from now, so a long frame costs one step, not several.
    nextUsage = now + delay;
    remaningTime -= 1;
    PrefKeys::setFloat(engine().prefs(), PrefKeys::RemaningTime, remaningTime);
  }
}

void Timer::showCounter() { engine().log().log("Current Timer = " + driving::numberText(nextUsage)); }

}  // namespace vantrel
