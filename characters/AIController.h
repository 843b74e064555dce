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
// sets another.
class AIController : public Behaviour {
  VANTREL_TYPE(AIController, Behaviour)
 public:
  Ref<Transform> target;
  float StoppingDistance = 2;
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
};

}  // namespace vantrel
