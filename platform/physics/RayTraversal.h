#pragma once
// Private to platform/physics: closest-hit rays walked through the broad phase nearest box
// first, so that boxes beyond the best hit so far are never opened; and fans of rays that
// share one walk of the broad phase.
#include <span>
#include <vector>

#include "platform/physics/PhysicsState.h"

namespace vantrel {

// A closest-hit callback whose answer does not depend on the order its objects are tested
// in: a hit replaces the best one when it is nearer, or when it is as near and Bullet's own
// rayTest would have reached its object first (so equal hits resolve as they always did).
// Derived callbacks accept a hit only when `takes` says so, and record it with `take`.
struct ClosestRayCallback : btCollisionWorld::RayResultCallback {
  btScalar best = 1;     // fraction of the best hit so far (1: none)
  bool tieWins = false;  // the object under test comes before the best one in Bullet's walk
  int taken = 0;         // hits taken, so the walk can tell which object holds the best

  bool takes(btScalar fraction) const { return fraction < best || (fraction == best && tieWins); }
  void take(btScalar fraction, const btCollisionObject* object) {
    best = fraction;
    tieWins = false;
    ++taken;
    m_closestHitFraction = fraction;
    m_collisionObject = object;
  }
};

// The closest hit of the segment `from`-`to` among the broad phase's objects that `cb`'s
// needsCollision lets through: the same hit, and the same one among equal hits, as
// btCollisionWorld::rayTest with the same callback. `stack` is scratch space.
void closestRayTest(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                    ClosestRayCallback& cb, std::vector<RayWalkEntry>& stack);

// One segment of a fan and the callback that gets its objects.
struct FanRay {
  btVector3 from, to;
  btCollisionWorld::RayResultCallback* callback;
};

// Bullet's full rayTest for up to 32 segments at once: each segment's callback gets exactly
// the objects, in the same order, that btCollisionWorld::rayTest would give it, but the
// tree is walked once for all of them, and a box that lies apart from the box round every
// segment is left after one overlap test. `stack` is scratch space.
void fanRayTest(const btDbvtBroadphase& broadphase, std::span<const FanRay> rays, std::vector<FanWalkEntry>& stack);

}  // namespace vantrel
