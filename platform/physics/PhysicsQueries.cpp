// The physics world's queries: ray casts and overlaps, filtered by layer and trigger.
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/RayTraversal.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

namespace {
// Rays are cut at this length: Bullet casts segments.
constexpr float kLongestRay = 1e5f;
}  // namespace

// What the queries' filters may read of the physics state.
struct QueryAccess {
  static const std::vector<Collider*>& parts(const RigidBody& b) { return Physics::stateOf(b).children; }
};

namespace {

// Applied twice in a query: admits() screens whole objects before the narrow phase, then accepts()
// judges the collider behind each reported hit, since a body gets through when just one of its
// parts passes.
struct QueryFilter {
  int mask;
  bool triggers;
  const Transform* skipUnder = nullptr;  // colliders under this transform do not count
  // A layer outside 0..31 has an empty mask bit, so such a collider fails under every layerMask,
  // kAllLayers included.
  bool accepts(const Collider* c) const {
    return c && layers::contains(mask, c->gameObject().layer()) && (triggers || !c->isTrigger) &&
           !(skipUnder && c->transform().isChildOf(skipUnder));
  }
  // An empty list gives false, so a body without solid colliders never reaches the narrow phase.
  bool acceptsAny(const std::vector<Collider*>& parts) const {
    for (const Collider* c : parts)
      if (accepts(c)) return true;
    return false;
  }
  // Whether a broad-phase object goes on to the narrow phase: a body whose parts all fail the
  // filter stays out (a character's ground probe starts inside its own capsule); the others'
  // parts are tested one by one.
  bool admits(const btBroadphaseProxy* proxy) const {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The user index must be read before the user pointer is cast: it alone tells a RigidBody from
    // a Collider. Objects of any other kind are refused.
    if (o->getUserIndex() == kBodyObject)
      return acceptsAny(QueryAccess::parts(*static_cast<const RigidBody*>(o->getUserPointer())));
    return o->getUserIndex() == kColliderObject && accepts(static_cast<const Collider*>(o->getUserPointer()));
  }
};

// A ray's hit on collider `c` as the engine reports it, at `fraction` of the segment from-to
// (`length` metres long).
RaycastHit rayHit(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace, Collider* c,
                  const btVector3& from, const btVector3& to, float length) {
  // Bullet gives some normals in the object's own frame; those are turned by its rotation alone,
  // as a direction has no position.
  btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  RaycastHit h;
  h.point = fromBt(from.lerp(to, r.m_hitFraction));
  h.normal = fromBt(n).normalized();
  // The fraction runs from 0 at `from` to 1 at `to`: 0.25 on a 20 metre ray is a distance of 5.
  h.distance = r.m_hitFraction * length;
  h.collider = c;
  return h;
}

}  // namespace

std::optional<RaycastHit> Physics::raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                           bool queryTriggers) {
  return castRay(origin, direction, maxDistance, layerMask, queryTriggers, nullptr);
}

std::vector<RaycastHit> Physics::raycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            bool queryTriggers) {
  std::vector<RaycastHit> hits;
  castRay(origin, direction, maxDistance, layerMask, queryTriggers, &hits);
  // Stable, so hits at equal distance stay in the order Bullet reported them; raycastFan relies on
  // this to pick the same hit.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

// The closest hit, or with `all` every hit (in no particular order) and no closest one.
std::optional<RaycastHit> Physics::castRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                           bool queryTriggers, std::vector<RaycastHit>* all) {
  Vector3 dir = direction.normalized();
  // The default infinite distance becomes 100,000 metres here, which keeps the segment's end point
  // finite.
  float length = std::min(maxDistance, kLongestRay);
  // Written as !(length > 0) so that a NaN distance is turned away along with zero and negative
  // ones.
  if (dir == Vector3::zero() || !(length > 0)) return std::nullopt;
  prepareQuery();
  struct Callback : ClosestRayCallback {
    QueryFilter filter;
    float length = 0;
    btVector3 from, to;
    std::vector<RaycastHit>* all = nullptr;
    std::optional<RaycastHit> closest;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.admits(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      // Bullet leaves the shape info null for a plain convex shape; for a compound's child,
      // m_triangleIndex carries the child's index.
      int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = colliderOf(r.m_collisionObject, part);
      // Returning the bound unchanged makes a refused part transparent: a hit on a masked-out part
      // at 2 metres does not hide an accepted one at 5.
      if (!filter.accepts(c)) return m_closestHitFraction;
      // When closestRayTest lets an object compete for a tie, it raises the bound slightly above
      // the best fraction, so hits no nearer than the best can arrive here and takes() has to
      // decide.
      if (!all && !takes(r.m_hitFraction)) return m_closestHitFraction;
      RaycastHit h = rayHit(r, normalInWorldSpace, c, from, to, length);
      if (all) {
        // The bound is not lowered when collecting, or Bullet would drop the hits that lie farther
        // along the ray.
        all->push_back(h);
        return m_closestHitFraction;
      }
      closest = h;
      // Goes with the assignment to `closest`: closestRayTest reads the callback's best fraction
      // and taken count after each object to prune the boxes beyond.
      take(r.m_hitFraction, r.m_collisionObject);
      return m_closestHitFraction;
    }
  };
  Callback cb;
  cb.filter = {layerMask, queryTriggers};
  cb.length = length;
  cb.from = toBt(origin);
  cb.to = toBt(origin + dir * length);
  cb.all = all;
  if (all) impl_->world.rayTest(cb.from, cb.to, cb);
  else closestRayTest(impl_->broadphase, cb.from, cb.to, cb, impl_->rayStack);
  return cb.closest;
}

void Physics::raycastFan(Vector3 origin, std::span<const Vector3> directions, std::span<const float> maxDistances,
                         int layerMask, bool queryTriggers, const Transform* skipUnder,
                         std::span<std::optional<RaycastHit>> hits) {
  // Each ray's callback sees every hit as raycastAll's does (its narrow-phase bound stays at
  // the whole ray) and keeps the first of the nearest: raycastAll sorts stably by distance.
  struct Callback : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    float length = 0;
    btVector3 from, to;
    // The caller's slot for this ray, empty until the first accepted hit; it also serves as the
    // best so far.
    std::optional<RaycastHit>* hit = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.admits(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = colliderOf(r.m_collisionObject, part);
      if (!filter.accepts(c)) return m_closestHitFraction;
      const float distance = r.m_hitFraction * length;
      // Compares distances, not fractions, because raycastAll sorts by distance and two fractions
      // may round to the same one. The strict test keeps the earlier hit of a tie.
      if (*hit && !(distance < (*hit)->distance)) return m_closestHitFraction;
      *hit = rayHit(r, normalInWorldSpace, c, from, to, length);
      m_collisionObject = r.m_collisionObject;
      return m_closestHitFraction;
    }
  };
  // The ray sets of the fan walk are 32-bit masks, hence the limit. With 40 directions, the first
  // 32 are cast and the other 8 slots stay empty.
  const size_t count = std::min({directions.size(), maxDistances.size(), hits.size(), size_t(32)});
  for (auto& h : hits) h.reset();
  Callback callbacks[32];
  FanRay rays[32];
  size_t used = 0;
  for (size_t i = 0; i < count; ++i) {
    const Vector3 dir = directions[i].normalized();
    const float length = std::min(maxDistances[i], kLongestRay);
    if (dir == Vector3::zero() || !(length > 0)) continue;
    // Unusable rays leave no gap: if ray 1 of 0..2 has a zero direction, ray 2 takes callbacks[1]
    // but still writes hits[2].
    Callback& cb = callbacks[used];
    cb.filter = {layerMask, queryTriggers, skipUnder};
    cb.length = length;
    cb.from = toBt(origin);
    cb.to = toBt(origin + dir * length);
    cb.hit = &hits[i];
    // The ray holds a pointer into the local callbacks array, which must therefore outlive the
    // fanRayTest call.
    rays[used++] = {cb.from, cb.to, &cb};
  }
  if (used == 0) return;
  prepareQuery();
  fanRayTest(impl_->broadphase, std::span<const FanRay>(rays, used), impl_->fanStack);
}

std::vector<Collider*> Physics::overlapSphere(Vector3 center, float radius, int layerMask, bool queryTriggers) {
  std::vector<Collider*> out;
  if (!(radius > 0)) return out;
  prepareQuery();
  btSphereShape sphere(radius);
  // Never added to the world; contactTest only needs its shape and transform, so both can live on
  // the stack.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  struct Callback : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe = nullptr;
    std::vector<Collider*>* out = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.admits(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      // Bullet can also report points where the shapes are still slightly apart; those have a
      // positive distance and are no overlap.
      if (cp.getDistance() > 0) return 0;
      // The probe may come as either of the two objects, so the collider's side, and the child
      // index that goes with it, is picked by elimination.
      bool first = w0->getCollisionObject() != probe;
      const btCollisionObjectWrapper* w = first ? w0 : w1;
      Collider* c = colliderOf(w->getCollisionObject(), first ? i0 : i1);
      // For a part of a body, the collider stored on the child shape itself takes precedence over
      // the one found by index.
      if (w->getCollisionObject()->getUserIndex() == kBodyObject && w->getCollisionShape()->getUserPointer())
        c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer());
      // One collider can yield several contact points, so it is listed only once.
      if (filter.accepts(c) && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
      return 0;
    }
  };
  Callback cb;
  cb.filter = {layerMask, queryTriggers};
  cb.probe = &probe;
  cb.out = &out;
  impl_->world.contactTest(&probe, cb);
  // Registration order makes the result independent of how the broad phase happens to be arranged.
  std::sort(out.begin(), out.end(),
            [](const Collider* x, const Collider* y) { return stateOf(*x).serial < stateOf(*y).serial; });
  return out;
}

}  // namespace vantrel
