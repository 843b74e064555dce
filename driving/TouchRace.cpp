/*
 * Turns held flags into calls on the vehicle's drive script on every update, for a pair of pedals
 * and for a single reverse pedal. Button events only set the flags; the vehicle hears of them at
 * the next update.
 */
#include "driving/TouchRace.h"

#include "driving/DriveScript.h"
#include "driving/DrivingUtil.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(TouchRace)
VANTREL_DEFINE_TYPE(TouchBreak)

void TouchRace::reflect(TypeBuilder<TouchRace>& t) {
  t.field("isRacePressed", &TouchRace::isRacePressed);
  t.field("isbrakePressed", &TouchRace::isbrakePressed);
  t.field("Vehicle", &TouchRace::Vehicle);
  t.field("driveScript", &TouchRace::driveScript);
  t.op("onPointerDownRaceButton", &TouchRace::onPointerDownRaceButton);
  t.op("onPointerUpRaceButton", &TouchRace::onPointerUpRaceButton);
  t.op("onPointerDownBrakeButton", &TouchRace::onPointerDownBrakeButton);
  t.op("onPointerUpBrakeButton", &TouchRace::onPointerUpBrakeButton);
}

// Found once at start, so assigning another Vehicle later does not change which script is driven.
void TouchRace::start() { driveScript = driving::driveScriptOf(Vehicle.get()); }

void TouchRace::update() {
  DriveScript* d = driveScript.get();
  if (!d) return;
  if (isRacePressed) d->pressForward();
  // With both pedals held, reverse is called after forward and so has the last word. Release is
  // sent only when neither is held.
  if (isbrakePressed) d->pressReverse();
  else if (!isRacePressed) d->release();
}

void TouchBreak::reflect(TypeBuilder<TouchBreak>& t) {
  t.field("isBreakPressed", &TouchBreak::isBreakPressed);
  t.field("Vehicle", &TouchBreak::Vehicle);
  t.field("driveScript", &TouchBreak::driveScript);
  t.op("OnPointerDown", &TouchBreak::OnPointerDown);
  t.op("OnPointerUp", &TouchBreak::OnPointerUp);
}

void TouchBreak::start() { driveScript = driving::driveScriptOf(Vehicle.get()); }

void TouchBreak::update() {
  DriveScript* d = driveScript.get();
  if (!d) return;
  if (isBreakPressed) {
    d->pressReverse();
    engine().log().log("Accelarator = " + driving::numberText(d->accelerator) +
                       "Race On = " + (d->raceOn ? "True" : "False"));
  } else {
    // Sent on every update while the pedal is up, not just once when it is let go.
    d->release();
  }
}

}  // namespace vantrel
