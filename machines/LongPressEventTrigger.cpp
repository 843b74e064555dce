/*
 * Times a press on the game clock and, past a threshold, fires an event and starts a vehicle. The
 * pointer handlers only set state; update does the measuring, so the press must still be down when
 * a frame finds it long enough. The drive script is looked up once at start, so the vehicle has to
 * be set by then.
 */
#include "machines/LongPressEventTrigger.h"

#include "driving/DriveScript.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(LongPressEventTrigger)

void LongPressEventTrigger::reflect(TypeBuilder<LongPressEventTrigger>& t) {
  t.field("durationThreshold", &LongPressEventTrigger::durationThreshold);
  t.field("onLongPress", &LongPressEventTrigger::onLongPress);
  t.field("vehicle", &LongPressEventTrigger::vehicle);
  t.privateField("driveScriptObj", &LongPressEventTrigger::driveScriptObj);
  t.privateField("isPointerDown", &LongPressEventTrigger::isPointerDown);
  t.privateField("longPressTriggered", &LongPressEventTrigger::longPressTriggered);
  t.privateField("timePressStarted", &LongPressEventTrigger::timePressStarted);
  t.op("OnPointerDown", &LongPressEventTrigger::onPointerDown);
  t.op("OnPointerUp", &LongPressEventTrigger::onPointerUp);
  t.op("OnPointerExit", &LongPressEventTrigger::onPointerExit);
}

void LongPressEventTrigger::start() {
  if (GameObject* v = vehicle.get()) driveScriptObj = v->getComponent<DriveScript>();
}

void LongPressEventTrigger::onPointerDown() {
  timePressStarted = static_cast<float>(engine().time().time);
  isPointerDown = true;
  longPressTriggered = false;
}

void LongPressEventTrigger::onPointerUp() { isPointerDown = false; }
// Leaving the button ends the press as a release does; only a new pointer-down starts the timing
// again.
void LongPressEventTrigger::onPointerExit() { isPointerDown = false; }

void LongPressEventTrigger::update() {
  if (!isPointerDown || longPressTriggered) return;
  // With a threshold of 1 and a press at 10.0, time 11.0 still returns here and 11.02 fires.
  if (static_cast<float>(engine().time().time) - timePressStarted <= durationThreshold) return;
  // Set before the event, so a handler that begins a new press does not have its cleared flag
  // overwritten.
  longPressTriggered = true;
  onLongPress.invoke();
  // The event has fired by now; only the engine start depends on the drive script.
  DriveScript* drive = driveScriptObj.get();
  if (!drive) return;
  drive->engineStart = 1.0f;
  drive->accelerator = 1.0f;
  drive->raceOn = true;
}

}  // namespace vantrel
