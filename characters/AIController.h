#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Task.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Animator;
class CharacterController;
class NavAgent;

// Walks a non-player character to a target by the navigation mesh: a NavAgent on a child
// plans the route but may not move or turn the character; each physics step the agent is
// pinned back to the character and its desired velocity becomes the character's move until
// it reports arrival within StoppingDistance. The target is the player unless a scene event
// sets another. A character following the player keeps FollowBeside metres to the player's
// side as the camera sees it (on the side it is already on), so that it walks beside the
// player rather than between the camera and the player.
class AIController : public Behaviour {
  VANTREL_TYPE(AIController, Behaviour)
 public:
  Ref<Transform> target;
  float StoppingDistance = 2;
  float FollowBeside = 2;  // metres; 0 walks straight to the player as to any other target
  bool Debug = false;
  Ref<NavAgent> agent;
  Ref<CharacterController> character;
  Ref<Transform> Player;
  Ref<Animator> animator;

  void start() override;
  void fixedUpdate() override;

  void SetTarget(Transform* t);
  void SetTargetPlayer();
  // True once the agent has a complete route and has arrived within its stopping distance.
  bool ReachDestination() const;
  // A flat direction at `angleInDegrees` (added to the character's heading unless global).
  Vector3 DirFromAngel(float angleInDegrees, bool angleIsGlobal) const;

 private:
  Task WaitForPlayer();
  // Where the agent is sent for target `t`: beside the player when following the player.
  bool followPoint(const Transform& t, Vector3* point);
  float side_ = 1;  // which side of the player a follower keeps: +1 right, -1 left of the view
};

}  // namespace vantrel
