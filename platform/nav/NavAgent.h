#pragma once
#include <memory>

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/scene/Component.h"

namespace vantrel {

class NavSurface;
struct AgentCorridor;

// Walks its object over the navigation mesh towards a destination. Setting a destination
// plans the route at once (a mesh-less agent keeps the request pending and retries every
// frame). Each frame the agent steers towards the next corner, accelerates towards the
// desired velocity, slows so as to stop within stoppingDistance of the end, and moves its
// object (updatePosition) and turns it (updateRotation). Moving the object from outside
// moves the agent along the mesh; warp() places it anywhere.
class NavAgent : public Behaviour {
  VANTREL_TYPE(NavAgent, Behaviour)
 public:
  NavAgent();
  ~NavAgent() override;

  float speed = 3.5f;          // top speed, units per second
  float angularSpeed = 120;    // degrees per second
  float acceleration = 8;      // units per second squared
  float stoppingDistance = 0;  // the agent stops this close to the end of its path
  bool updatePosition = true;
  bool updateRotation = true;
  bool isStopped = false;
  int areaMask = kNavAllAreas;

  // Plans a route to `target`; false when the target is not near the mesh (the old route stays).
  bool setDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  void resetPath();
  // Places the agent on the mesh point nearest `position` (and its object there); the
  // route to the destination, if any, is planned again from there.
  bool warp(Vector3 position);
  bool Warp(Vector3 position) { return warp(position); }

  bool pathPending() const { return pathPending_; }
  bool hasPath() const { return hasPath_; }
  NavPathStatus pathStatus() const { return status_; }
  bool isOnNavMesh() const;
  // Distance along the route from the agent to its end; 0 without a route.
  float remainingDistance() const;
  // The velocity the agent wants for the next step: towards the next corner at `speed`,
  // slowed to stop at stoppingDistance from the end; zero when stopped, arrived or routeless.
  Vector3 desiredVelocity() const;
  Vector3 velocity() const { return velocity_; }
  // Where the agent is on the mesh (its object follows when updatePosition is set).
  Vector3 nextPosition() const { return position_; }
  // The corners from the agent to the end of its route.
  NavMeshPath path() const;
  Vector3 steeringTarget() const;

  void onEnable() override;
  void update() override;

 private:
  bool attach();           // finds a surface under the object and puts the agent on it
  void followTransform();  // takes a move of the object made from outside
  bool plan();
  void writeTransform();

  std::unique_ptr<AgentCorridor> corridor_;
  Vector3 destination_;
  Vector3 position_;
  Vector3 seen_;  // the object's position as the agent last took or wrote it
  Vector3 velocity_;
  bool hasDestination_ = false;
  bool pathPending_ = false;
  bool hasPath_ = false;
  NavPathStatus status_ = NavPathStatus::Invalid;
};

}  // namespace vantrel
