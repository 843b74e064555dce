#include "platform/physics/RayTraversal.h"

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
  auto enters = [&](const btDbvtNode* n, btScalar& enter) {
    const btVector3 bounds[2] = {n->volume.Mins(), n->volume.Maxs()};
    enter = 1;
    return btRayAabb2(from, inverse, signs, bounds, enter, 0, lambdaMax);
  };

  const btDbvtNode* bestLeaf = nullptr;
  int bestSet = 0;
  for (int set = 0; set < 2; ++set) {
    const btDbvtNode* root = broadphase.m_sets[set].m_root;
    btScalar enter;
    if (!root || !enters(root, enter)) continue;
    stack.clear();
    stack.push_back({root, enter});
    while (!stack.empty()) {
      const RayWalkEntry e = stack.back();
      stack.pop_back();
      if (bestLeaf && e.enter > cb.best * lambdaMax + slack) continue;
      if (e.node->isinternal()) {
        RayWalkEntry c0{e.node->childs[0], 0}, c1{e.node->childs[1], 0};
        const bool h0 = enters(c0.node, c0.enter), h1 = enters(c1.node, c1.enter);
        if (h0 && h1) {
          // The nearer child goes on top, to be opened first.
          if (c0.enter < c1.enter) std::swap(c0, c1);
          stack.push_back(c0);
          stack.push_back(c1);
        } else if (h0) {
          stack.push_back(c0);
        } else if (h1) {
          stack.push_back(c1);
        }
        continue;
      }
      auto* proxy = static_cast<btBroadphaseProxy*>(e.node->data);
      const bool first = bestLeaf && walkedBefore(e.node, set, bestLeaf, bestSet);
      // Bullet tests nothing more once a hit lies at the ray's start.
      if (bestLeaf && cb.best == 0 && !first) continue;
      if (!cb.needsCollision(proxy)) continue;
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
        bestLeaf = e.node;
        bestSet = set;
      }
    }
  }
}

}  // namespace vantrel
