/*
 * Makes a sprite act as a reverse pedal: holding the pointer on it swaps the picture and calls
 * pressReverse on the vehicle's DriveScript, and letting go restores both.
 */
#include "driving/touchrace1.h"

#include "driving/DriveScript.h"
#include "driving/DrivingUtil.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(touchrace1)

void touchrace1::reflect(TypeBuilder<touchrace1>& t) {
  t.field("Camra", &touchrace1::Camra);
  t.field("Vehicle", &touchrace1::Vehicle);
  t.field("driveScript", &touchrace1::driveScript);
}

// Looked up once, so changing Vehicle later has no effect on the pedal.
void touchrace1::start() { driveScript = driving::driveScriptOf(Vehicle.get()); }

void touchrace1::update() {
  Engine& e = engine();
  auto hit = driving::rayFromCamera(Camra.get(), e.input().pointerPosition());
  if (!hit) return;
  DriveScript* d = driveScript.get();
  if (e.input().pointerHeld() && driving::hitObject(*hit) == &gameObject()) {
    driving::setSprite(&gameObject(), driving::loadSprite(e, "2D/GamePlay/Break1"));
    if (d) d->pressReverse();
  }
  // Does not ask for the pedal itself to be hit, so a pointer that slid onto another object still
  // releases it.
  if (e.input().pointerUp()) {
    driving::setSprite(&gameObject(), driving::loadSprite(e, "2D/GamePlay/Break"));
    if (d) d->release();
  }
}

}  // namespace vantrel
