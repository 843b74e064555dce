/*
 * Drives a vehicle from waypoint to waypoint with a two-state speed control held in functionState:
 * 0 speeds up, 1 brakes. Each frame looks ahead first, which may change the state, then runs the
 * matching movement step, and last resolves WPindexPointer into the waypoint that the next frame
 * steers by. Trigger events change the same state and index between updates.
 */
#include "driving/WayPointsScript.h"

#include "driving/DrivingUtil.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(WayPointsScript)

void WayPointsScript::reflect(TypeBuilder<WayPointsScript>& t) {
  using W = WayPointsScript;
  t.field("accel", &W::accel);
  t.field("inertia", &W::inertia);
  t.field("speedLimit", &W::speedLimit);
  t.field("minSpeed", &W::minSpeed);
  t.field("rotationDamping", &W::rotationDamping);
  t.field("smoothRotation", &W::smoothRotation);
  t.field("targetPoints", &W::targetPoints);
  t.field("waypoints", &W::waypoints);
  t.field("currentSpeed", &W::currentSpeed);
  t.field("functionState", &W::functionState);
  t.field("waypoint", &W::waypoint);
  t.field("WPindexPointer", &W::WPindexPointer);
  // The look-ahead's scratch values: the last hit's point and the last ray's origin.
  t.readOnly<Vector3>("hit", [](const W& w) { return w.hit.point; });
  t.readOnly<Vector3>("myRay", [](const W& w) { return w.myRay.origin; });
  t.op("loadTargets", &W::loadTargets);
  t.op("Stop", &W::Stop);
}

void WayPointsScript::start() { functionState = 0; }

void WayPointsScript::lookAhead() {
  const Vector3 p = transform().position();
  const Vector3 f = transform().forward();
  const Vector3 origins[3] = {{p.x + 0.6f, p.y + 0.5f, p.z}, {p.x, p.y + 0.5f, p.z}, {p.x - 0.6f, p.y + 0.5f, p.z}};
  Physics& physics = Physics::of(engine());
  for (int i = 0; i < 3; ++i) {
    myRay = Ray(origins[i], f);
    auto found = physics.raycast(myRay, 8);
    // A hit on an object with neither tag leaves functionState as it stands.
    if (found) {
      hit = *found;
      GameObject* other = driving::hitObject(*found);
      if (other && other->compareTag("Hardle")) functionState = 1;
      if (other && other->compareTag("Truck")) functionState = 1;
    } else if (i == 2) {
      functionState = 0;
    }
  }
}

void WayPointsScript::accelerate() {
  Transform& self = transform();
  const float dt = engine().time().deltaTime;
  if (waypoint && smoothRotation) {
    const Vector3 to = waypoint->position() - self.position();
    // On top of the waypoint there is no direction to look in, so the rotation is kept.
    if (to.sqrMagnitude() > 0) {
      const Quaternion target = Quaternion::lookRotation(to);
      self.setRotation(Quaternion::slerp(self.rotation(), target, dt * rotationDamping));
    }
  }
  // The gain is per call, not per second: accel 0.8 adds 0.64 a frame, so a standing car reaches
  // the limit of 10 in 16 frames.
  currentSpeed = currentSpeed + accel * accel;
  self.translate(Vector3(0, 0, dt * currentSpeed));
  if (currentSpeed >= speedLimit) currentSpeed = speedLimit;
}

void WayPointsScript::slowDown(bool leaveState) {
  const float dt = engine().time().deltaTime;
  // Also per call: with inertia 0.9, a speed of 10 falls below a minSpeed of 1 on the 22nd call.
  currentSpeed = currentSpeed * inertia;
  // A car standing still does not write its transform: a write, even of the same pose,
  // re-places its trigger box and body in the physics world at the next step.
  if (const float step = dt * currentSpeed; step != 0) transform().translate(Vector3(0, 0, step));
  // Multiplying alone would only creep towards zero, so the last bit is cut off here. Stop keeps
  // the state, while update's call returns it to 0 and lets the car pull away next frame unless
  // the look-ahead sets 1 again.
  if (currentSpeed <= minSpeed) {
    currentSpeed = 0;
    if (!leaveState) functionState = 0;
  }
}

void WayPointsScript::Stop() { slowDown(true); }

void WayPointsScript::update() {
  lookAhead();
  if (functionState == 0) accelerate();
  if (functionState == 1) slowDown(false);
  // An index outside the list gives no waypoint, and accelerate then drives straight on without
  // turning.
  const bool valid = WPindexPointer >= 0 && WPindexPointer < static_cast<int>(waypoints.size());
  waypoint = valid ? waypoints[static_cast<size_t>(WPindexPointer)].get() : nullptr;
}

void WayPointsScript::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("signal")) return;
  functionState = 1;
  WPindexPointer = WPindexPointer + 1;
  // With four waypoints, 3 steps to 4 and wraps to 0.
  if (WPindexPointer >= static_cast<int>(waypoints.size())) WPindexPointer = 0;
}

void WayPointsScript::loadTargets() {
  if (!targetPoints) return;
  // Fills only the slots that exist, child i into slot i, so the list must have its length
  // beforehand.
  for (size_t i = 0; i < waypoints.size(); ++i)
    waypoints[i] = targetPoints->transform().child(static_cast<int>(i));
}

}  // namespace vantrel
