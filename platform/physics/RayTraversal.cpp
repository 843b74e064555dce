#include "platform/physics/RayTraversal.h"

#include "platform/physics/RaySlabs.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vantrel {

namespace {

// Whether Bullet's broadphase rayTest reaches leaf `a` of set `setA` before leaf `b`: it walks
// set 0 (moving proxies) before set 1 (resting ones), each depth first, second child first.
bool walkedBefore(const btDbvtNode* a, int setA, const btDbvtNode* b, int setB) {
  if (setA != setB) return setA < setB;
  if (a == b) return false;
  int da = 0, db = 0;
  for (const btDbvtNode* n = a; n->parent; n = n->parent) ++da;
  for (const btDbvtNode* n = b; n->parent; n = n->parent) ++db;
  for (; da > db; --da) a = a->parent;
  for (; db > da; --db) b = b->parent;
  while (a->parent != b->parent) {
    a = a->parent;
    b = b->parent;
  }
  return a->parent && a == a->parent->childs[1];
}

}  // namespace

void closestRayTest(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                    ClosestRayCallback& cb, std::vector<RayWalkEntry>& stack) {
  // The ray as btSingleRayCallback sets it up, so every box test answers as Bullet's does.
  btVector3 dir = to - from;
  dir.normalize();
  const btVector3 inverse(dir[0] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[0],
                          dir[1] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[1],
                          dir[2] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[2]);
  unsigned int signs[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
  const btScalar lambdaMax = dir.dot(to - from);
  // A box is skipped only when the ray enters it this far beyond the best hit: the narrow
  // phase's convex casts stop within about a centimetre of the surface.
  const btScalar slack = btScalar(0.1) + lambdaMax * btScalar(1e-5);
  btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
  const RaySlabs slabs(static_cast<const btScalar*>(from), static_cast<const btScalar*>(inverse), signs, lambdaMax);
  auto enters = [&](const btDbvtNode* n, btScalar& enter) {
    return slabs.enters(static_cast<const btScalar*>(n->volume.Mins()), enter);
  };

  const btDbvtNode* bestLeaf = nullptr;
  int bestSet = 0;
  // Boxes the ray enters beyond this are skipped once there is a best hit.
  btScalar reach = 0;
  for (int set = 0; set < 2; ++set) {
    const btDbvtNode* root = broadphase.m_sets[set].m_root;
    btScalar enter;
    if (!root || !enters(root, enter)) continue;
    // The walk runs on the scratch vector's storage, grown before each push that needs it.
    if (stack.size() < 64) stack.resize(64);
    RayWalkEntry* base = stack.data();
    size_t top = 0, capacity = stack.size();
    base[top++] = {root, enter};
    while (top > 0) {
      const RayWalkEntry e = base[--top];
      if (bestLeaf && e.enter > reach) continue;
      const btDbvtNode* node = e.node;
      if (node->isinternal()) {
        if (top + 2 > capacity) {
          stack.resize(capacity * 2);
          base = stack.data();
          capacity = stack.size();
        }
        RayWalkEntry c0{node->childs[0], 0}, c1{node->childs[1], 0};
        const bool h0 = enters(c0.node, c0.enter), h1 = enters(c1.node, c1.enter);
        if (h0 && h1) {
          // The nearer child goes on top, to be opened first.
          if (c0.enter < c1.enter) std::swap(c0, c1);
          base[top++] = c0;
          base[top++] = c1;
        } else if (h0) {
          base[top++] = c0;
        } else if (h1) {
          base[top++] = c1;
        }
        continue;
      }
      auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
      // The filter first: it is cheaper than finding the leaf's place in Bullet's walk.
      if (!cb.needsCollision(proxy)) continue;
      const bool first = bestLeaf && walkedBefore(node, set, bestLeaf, bestSet);
      // Bullet tests nothing more once a hit lies at the ray's start.
      if (bestLeaf && cb.best == 0 && !first) continue;
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      // The narrow phase passes on only hits nearer than m_closestHitFraction; an object
      // that Bullet would have tested first must also get the chance to tie.
      cb.tieWins = first;
      if (first) cb.m_closestHitFraction = std::nextafter(cb.best, btScalar(2));
      const int before = cb.taken;
      btCollisionWorld::rayTestSingle(fromT, toT, object, object->getCollisionShape(), object->getWorldTransform(),
                                      cb);
      cb.tieWins = false;
      cb.m_closestHitFraction = cb.best;
      if (cb.taken != before) {
        bestLeaf = node;
        bestSet = set;
        reach = cb.best * lambdaMax + slack;
      }
    }
  }
}

void fanRayTest(const btDbvtBroadphase& broadphase, std::span<const FanRay> rays, std::vector<FanWalkEntry>& stack) {
  // Each ray as btSingleRayCallback sets it up, so every box test answers as Bullet's does.
  struct Setup {
    btVector3 inverse;
    unsigned int signs[3];
    btScalar lambdaMax;
    RaySlabs slabs;
    btTransform fromT, toT;
  };
  const size_t n = std::min<size_t>(rays.size(), 32);
  if (n == 0) return;
  Setup setups[32];
  btVector3 lo = rays[0].from, hi = rays[0].from;
  for (size_t i = 0; i < n; ++i) {
    const FanRay& r = rays[i];
    btVector3 dir = r.to - r.from;
    dir.normalize();
    Setup& s = setups[i];
    s.inverse = btVector3(dir[0] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[0],
                          dir[1] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[1],
                          dir[2] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[2]);
    for (int k = 0; k < 3; ++k) s.signs[k] = s.inverse[k] < 0;
    s.lambdaMax = dir.dot(r.to - r.from);
    s.slabs = RaySlabs(static_cast<const btScalar*>(r.from), static_cast<const btScalar*>(s.inverse), s.signs, s.lambdaMax);
    s.fromT = btTransform(btQuaternion::getIdentity(), r.from);
    s.toT = btTransform(btQuaternion::getIdentity(), r.to);
    lo.setMin(r.from);
    lo.setMin(r.to);
    hi.setMax(r.from);
    hi.setMax(r.to);
  }
  // The box round every segment, widened well past the rounding of the slab tests: a box
  // apart from it is missed by every ray.
  const btVector3 pad = (hi - lo) * btScalar(1e-3) + btVector3(btScalar(0.01), btScalar(0.01), btScalar(0.01));
  lo -= pad;
  hi += pad;
  const uint32_t all = n == 32 ? 0xffffffffu : (1u << n) - 1;

  // Bullet's walk: moving proxies (set 0), then resting ones (set 1), each depth first with
  // the second child first; a node is tested when it is taken off the stack.
  for (int set = 0; set < 2; ++set) {
    const btDbvtNode* root = broadphase.m_sets[set].m_root;
    if (!root) continue;
    stack.clear();
    stack.push_back({root, all});
    while (!stack.empty()) {
      const FanWalkEntry e = stack.back();
      stack.pop_back();
      const btVector3& mins = e.node->volume.Mins();
      const btVector3& maxs = e.node->volume.Maxs();
      if (mins.x() > hi.x() || maxs.x() < lo.x() || mins.y() > hi.y() || maxs.y() < lo.y() || mins.z() > hi.z() ||
          maxs.z() < lo.z())
        continue;
      uint32_t reached = 0;
      for (uint32_t m = e.rays; m; m &= m - 1) {
        const int i = std::countr_zero(m);
        btScalar enter = 1;
        if (setups[i].slabs.enters(static_cast<const btScalar*>(mins), enter)) reached |= 1u << i;
      }
      if (!reached) continue;
      if (e.node->isinternal()) {
        stack.push_back({e.node->childs[0], reached});
        stack.push_back({e.node->childs[1], reached});
        continue;
      }
      auto* proxy = static_cast<btBroadphaseProxy*>(e.node->data);
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      for (uint32_t m = reached; m; m &= m - 1) {
        const int i = std::countr_zero(m);
        btCollisionWorld::RayResultCallback& cb = *rays[i].callback;
        // As btSingleRayCallback::process: nothing more once a hit lies at the ray's start.
        if (cb.m_closestHitFraction == 0) continue;
        if (!cb.needsCollision(object->getBroadphaseHandle())) continue;
        btCollisionWorld::rayTestSingle(setups[i].fromT, setups[i].toT, object, object->getCollisionShape(),
                                        object->getWorldTransform(), cb);
      }
    }
  }
}

}  // namespace vantrel
