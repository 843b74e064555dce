/*
 * Drives the vehicle from a small set of shared values. The press and release methods, the tilt
 * sensor and the keyboard write accelerator, steer and brake; update() turns them into wheel
 * torques and angles once a frame, then reads the wheel speed back for the next frame's limit. The
 * HUD script found in start() receives the goal flag and supplies the pause state. The order
 * inside update() matters: input first, then the pause hold, then the wheels.
 */
#include "driving/DriveScript.h"

#include <algorithm>

#include "core/PrefKeys.h"
#include "driving/DrivingUtil.h"
#include "driving/HudCameraScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"

namespace vantrel {

namespace {
// A 1000 kg vehicle is held with a torque of 2000, against the 50 that applyBreak() gives it.
constexpr float kPauseHoldPerKg = 2.0f;  // brake torque per kilogram that holds a paused vehicle
}  // namespace

VANTREL_DEFINE_TYPE(DriveScript)

void DriveScript::reflect(TypeBuilder<DriveScript>& t) {
  using D = DriveScript;
  t.field("wheels", &D::wheels);
  t.field("enginePower", &D::enginePower);
  t.field("engineStart", &D::engineStart);
  t.field("power", &D::power);
  t.field("brake", &D::brake);
  t.field("steer", &D::steer);
  t.field("maxSteer", &D::maxSteer);
  t.field("divider", &D::divider);
  t.field("busSpeed", &D::busSpeed);
  t.field("raceOn", &D::raceOn);
  t.field("accelerator", &D::accelerator);
  t.privateField("topSpeed", &D::topSpeed);
  t.privateField("reverseSpeed", &D::reverseSpeed);
  t.field("centerOfMass", &D::centerOfMass);
  t.field("hudCameraObj", &D::hudCameraObj);
  t.field("hudScript", &D::hudScript);
  t.field("arrow", &D::arrow);
  t.privateField("Platform", &D::Platform);
  t.privateField("isTilt", &D::isTilt);
  t.op("applyBreak", &D::applyBreak);
  t.op("releaseBreak", &D::releaseBreak);
  t.op("tiltControls", &D::tiltControls);
  t.op("GetCollider", &D::GetCollider);
  t.op("getWheel", &D::getWheel);
}

void DriveScript::start() {
  startTask(waitfun());
  Platform = engine().app().platform() == PlatformKind::Editor ? kEditor : kDevice;
  hudCameraObj = engine().find("Hud Camera");
  hudScript = hudCameraObj ? hudCameraObj->getComponent<HudCameraScript>() : nullptr;
  // Must follow the HUD lookup, because the steering wheel object it shows or hides is reached
  // through hudScript.
  tiltControls();
}

Task DriveScript::waitfun() {
  co_await waitSeconds(1);
  if (auto* a = getComponent<AudioSource>()) a->setEnabled(true);
}

// Switches between tilting and the on-screen wheel according to the stored choice. A stored value
// that is neither "tilt" nor "steering" leaves both isTilt and the wheel as they were.
void DriveScript::tiltControls() {
  const std::string mode = PrefKeys::getString(engine().prefs(), PrefKeys::Controls);
  GameObject* wheel = hudScript ? hudScript->steering.get() : nullptr;
  if (mode == "tilt") {
    isTilt = true;
    engine().log().log("Tilt");
    driving::show(wheel, false);
  } else if (mode == "steering") {
    isTilt = false;
    driving::show(wheel, true);
  }
}

GameObject* DriveScript::getWheel(int n) const {
  if (n < 0 || n >= static_cast<int>(wheels.size())) return nullptr;
  Transform* t = wheels[static_cast<size_t>(n)].get();
  return t ? &t->gameObject() : nullptr;
}

WheelCollider* DriveScript::GetCollider(int n) const {
  GameObject* go = getWheel(n);
  return go ? go->getComponent<WheelCollider>() : nullptr;
}

void DriveScript::applyBreak() {
  if (auto* body = getComponent<RigidBody>()) brake = 0.05f * body->mass;
}

void DriveScript::releaseBreak() { brake = 0; }

void DriveScript::pressForward() {
  // Power is a product with engineStart as a factor, so a value of 0 there would make the pedal do
  // nothing.
  engineStart = 1;
  accelerator = 1;
  raceOn = true;
}

void DriveScript::pressReverse() {
  engineStart = 1;
  accelerator = -1;
  raceOn = true;
}

void DriveScript::release() {
  accelerator = 0;
  raceOn = false;
}

void DriveScript::update() {
  Engine& e = engine();
  const float dt = e.time().deltaTime;
  if (auto* body = getComponent<RigidBody>()) body->centerOfMass = centerOfMass;

  // The goal is whatever "EndPoint" ground lies under the vehicle.
  Transform& self = transform();
  if (auto hit = Physics::of(e).raycast(self.position(), -self.up(), 300)) {
    GameObject* ground = driving::hitObject(*hit);
    if (ground && ground->compareTag("EndPoint") && hudScript) hudScript->endPosition = true;
  }

  power = accelerator * enginePower * engineStart;
  if (Platform == kEditor) {
    // The keyboard drives; with no key held, a pedal pressed with the mouse does.
    const float v = e.input().getAxis("Vertical");
    // A held key bypasses accelerator and engineStart: with enginePower 30, an axis value of 0.5
    // gives 15 whatever the pedals say.
    power = v != 0 ? v * enginePower : accelerator * enginePower * engineStart;
    const float h = e.input().getAxis("Horizontal");
    // With no key held the axis is 0 and the wheels straighten, unless the on-screen wheel is
    // held, whose steer would otherwise be wiped here every frame.
    if (h != 0 || !wheelHeld_) steer = h * maxSteer;
    if (e.input().getKey("space")) applyBreak();
    else brake = 0;
  }
  if (Platform == kDevice && isTilt) {
    power = accelerator * enginePower * engineStart;
    steer = e.input().acceleration().x * maxSteer;
  }
  // A paused level holds the vehicle: the keyboard step above must not let go of the brake
  // the pause put on, or the car coasts on (and can finish the level) behind the pause menu.
  // The pause brake alone (5 % of the mass) only slows a moving car, so while paused the
  // wheels are held as a parking brake would.
  const bool paused = hudScript && hudScript->isPause;
  if (paused && brake <= 0) applyBreak();
  // The stronger hold goes into a local, not into brake, so it vanishes by itself on the first
  // frame after the pause.
  float wheelBrake = brake;
  if (paused)
    if (auto* body = getComponent<RigidBody>()) wheelBrake = std::max(brake, kPauseHoldPerKg * body->mass);

  WheelCollider* c[4] = {GetCollider(0), GetCollider(1), GetCollider(2), GetCollider(3)};
  for (int i = 0; i < 2; ++i)
    if (c[i]) c[i]->steerAngle = steer;
  for (int i = 8; i < 10; ++i)
    if (GameObject* pivot = getWheel(i)) pivot->transform().setLocalEulerAngles(Vector3(0, steer, 0));

  // Puts the current brake torque on all four wheels and takes the motor off the rear pair, the
  // only driven ones. With brake at 0 and no pause this means coasting, not braking.
  auto cutDrive = [&] {
    for (auto* w : c)
      if (w) w->brakeTorque = wheelBrake;
    for (int i = 2; i < 4; ++i)
      if (c[i]) c[i]->motorTorque = 0;
  };
  if (brake > 0) {
    cutDrive();
  } else {
    for (auto* w : c)
      if (w) w->brakeTorque = 0;
    for (int i = 2; i < 4; ++i)
      if (c[i]) c[i]->motorTorque = power;
  }
  // These limits run after the normal drive step so that they override the motor torque set there.
  // busSpeed is still the previous frame's wheel rpm; at exactly topSpeed the motor stays on.
  if (busSpeed > topSpeed) cutDrive();
  if (busSpeed < reverseSpeed) cutDrive();

  // One rpm is 360 degrees in 60 seconds, or 6 degrees a second: 50 rpm over a 0.02 s frame turns
  // the wheel by 6 degrees.
  if (c[3]) PrefKeys::setFloat(e.prefs(), PrefKeys::Rotatespeed, c[3]->rpm() * 6 * dt);
  if (c[2]) {
    busSpeed = c[2]->rpm();
    const float spin = c[2]->rpm() * 6 * dt;
    for (int i = 4; i < 8; ++i)
      if (GameObject* model = getWheel(i)) model->transform().rotate(Vector3(spin, 0, 0));
  }
}

void DriveScript::onCollisionEnter(const Collision& c) {
  if (c.collider && c.collider->gameObject().compareTag("Hardle")) engine().app().vibrate();
}

void DriveScript::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag("DisableArrow")) driving::show(arrow.get(), false);
}

}  // namespace vantrel
