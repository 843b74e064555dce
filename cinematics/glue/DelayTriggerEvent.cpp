/*
 * Chooses between two waits when triggered: a countdown stepped each frame if a label is set,
 * otherwise a single timed wait. Both end by invoking Events, and a new trigger does not cancel an
 * earlier one.
 */
#include "cinematics/glue/DelayTriggerEvent.h"

#include <cmath>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/TextLabel.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(DelayTriggerEvent)

void DelayTriggerEvent::reflect(TypeBuilder<DelayTriggerEvent>& t) {
  t.field("Events", &DelayTriggerEvent::Events);
  t.field("TimerText", &DelayTriggerEvent::TimerText);
  t.op("TriggerEvent", &DelayTriggerEvent::TriggerEvent);
}

void DelayTriggerEvent::TriggerEvent(float time) {
  if (TimerText) startTask(countDown(time));
  else startTask(waitAndFire(time));
}

Task DelayTriggerEvent::countDown(float time) {
  float remaining = time;
  for (;;) {
    // moveTowards stops exactly at 0, so this test is met once the time has run out; a time of 0
    // fires without waiting a frame.
    if (mathf::approximately(remaining, 0.0f)) {
      if (TimerText) TimerText->gameObject().setActive(false);
      Events.invoke();
      co_return;
    }
    remaining = mathf::moveTowards(remaining, 0.0f, engine().time().deltaTime);
    // Checked on each step because the label can vanish during the wait; the countdown then goes
    // on without it.
    if (TimerText) {
      TimerText->gameObject().setActive(true);
      // Whole seconds, halves rounded away from zero.
      TimerText->text = std::to_string(static_cast<long long>(std::round(remaining)));
    }
    co_await nextFrame();
  }
}

Task DelayTriggerEvent::waitAndFire(float time) {
  co_await waitSeconds(time);
  Events.invoke();
}

}  // namespace vantrel
