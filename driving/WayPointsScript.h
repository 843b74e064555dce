#pragma once
#include <vector>

#include "platform/math/Ray.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace vantrel {

// A traffic vehicle on a loop of waypoints: moved straight along its forward axis every
// frame, turned towards the current waypoint, slowed by a look-ahead that sees a "Hardle"
// or a "Truck", and sent to the next waypoint at every "signal" trigger.
class WayPointsScript : public Behaviour {
  VANTREL_TYPE(WayPointsScript, Behaviour)
 public:
  float accel = 0.8f;
  float inertia = 0.9f;
  float speedLimit = 10;
  float minSpeed = 1;
  float rotationDamping = 6;
  bool smoothRotation = true;
  Ref<GameObject> targetPoints;
  std::vector<Ref<Transform>> waypoints;
  float currentSpeed = 0;
  int functionState = 0;
  Ref<Transform> waypoint;
  int WPindexPointer = 0;
  RaycastHit hit;
  Ray myRay;

  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;

  void loadTargets();
  void Stop();
  void lookAhead();
  void accelerate();
  void slowDown(bool leaveState);
};

}  // namespace vantrel
