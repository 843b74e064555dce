// The physics world's trigger and collision calls to the behaviours on the objects involved.
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

namespace {
// Solid colliders closer than this count as touching (Bullet keeps resting contacts a
// hair apart); triggers need a real overlap.
constexpr float kContactOffset = 0.01f;
}  // namespace

// Pairs hold raw collider pointers, so a collider's entries must be erased before it goes away; a
// leftover would become an exit event at the next comparison. A dropped pair gets no exit call
// from that comparison, and erasing keeps the list sorted.
void Physics::dropPairsOf(const Collider& c) {
  std::erase_if(impl_->pairs, [&](const Impl::PairKey& k) { return k.a == &c || k.b == &c; });
}

namespace {

// Declaration order is sending order, because collectAndSendEvents sorts events by this value.
enum class EventKind { TriggerExit, TriggerEnter, CollisionExit, CollisionEnter };

// The colliders are held through Ref because handlers run while later events still wait; send
// looks them up again and drops the event if either is gone. The two vectors run in parallel and
// are filled just for collisions that begin.
struct Event {
  EventKind kind;
  uint64_t sa, sb;
  Ref<Collider> a, b;
  std::vector<ContactPoint> contacts;  // from a's side, points on b
  std::vector<Vector3> pointsOnA;
  Vector3 va, vb;                      // velocities before the step
};

// The live behaviours that hear about `c`: those on its object and on its body's object.
std::vector<Ref<Behaviour>> listenersOf(Collider& c) {
  std::vector<Ref<Behaviour>> out;
  auto add = [&](GameObject& go) {
    for (auto& comp : go.components())
      if (comp->isBehaviour()) out.emplace_back(static_cast<Behaviour*>(comp.get()));
  };
  add(c.gameObject());
  // A collider on the body's own object is already covered by the line above; without the second
  // test its behaviours would hear each event twice.
  if (RigidBody* body = c.attachedRigidBody(); body && &body->gameObject() != &c.gameObject()) add(body->gameObject());
  return out;
}

void send(const Event& e, bool fromA) {
  Collider* self = fromA ? e.a.get() : e.b.get();
  Collider* other = fromA ? e.b.get() : e.a.get();
  if (!self || !other) return;
  Collision col;
  if (e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionExit) {
    col.collider = other;
    col.rigidBody = other->attachedRigidBody();
    // The other side's velocity as seen from the receiver: with a moving at 3 along x and b at
    // rest, a is told -3 and b is told 3.
    col.relativeVelocity = fromA ? e.vb - e.va : e.va - e.vb;
    col.contacts = e.contacts;
    // The stored contacts describe a's view, so b gets them mirrored: normal reversed, point taken
    // from a's surface, colliders exchanged. An exit has no contacts, so the loop does nothing.
    if (!fromA)
      for (size_t i = 0; i < col.contacts.size(); ++i) {
        ContactPoint& p = col.contacts[i];
        p.normal = -p.normal;
        p.point = e.pointsOnA[i];
        std::swap(p.thisCollider, p.otherCollider);
      }
  }
  for (auto& ref : listenersOf(*self)) {
    Behaviour* b = ref.get();
    if (!b || !b->isActiveAndEnabled()) continue;
    switch (e.kind) {
      case EventKind::TriggerEnter: b->onTriggerEnter(*other); break;
      case EventKind::TriggerExit: b->onTriggerExit(*other); break;
      case EventKind::CollisionEnter: b->onCollisionEnter(col); break;
      case EventKind::CollisionExit: b->onCollisionExit(col); break;
    }
  }
}

}  // namespace

// The touching pairs after a step, compared with those after the previous one; contact
// details are gathered only for collisions that begin.
void Physics::collectAndSendEvents() {
  using Key = Impl::PairKey;
  btCollisionDispatcher& d = impl_->dispatcher;
  // Rejects points that don't count as touching and puts the lower serial first, so a pair has the
  // same key whichever body Bullet lists first. Serial 7 on body 0 and 3 on body 1 give key (3, 7)
  // with swapped true.
  auto keyOf = [&](const btPersistentManifold* m, const btManifoldPoint& pt, Key* out, bool* swapped) {
    Collider* c0 = colliderOf(m->getBody0(), pt.m_index0);
    Collider* c1 = colliderOf(m->getBody1(), pt.m_index1);
    if (!c0 || !c1 || c0 == c1) return false;
    const ColliderState& s0 = stateOf(*c0);
    const ColliderState& s1 = stateOf(*c1);
    const bool trigger = s0.trigger || s1.trigger;
    // The distance is negative when shapes overlap. A gap of 0.004 therefore counts between two
    // solid colliders, but not if either is a trigger.
    if (pt.getDistance() > (trigger ? 0.0f : kContactOffset)) return false;
    *swapped = s1.serial < s0.serial;
    *out = *swapped ? Key{s1.serial, s0.serial, c1, c0, trigger} : Key{s0.serial, s1.serial, c0, c1, trigger};
    return true;
  };

  std::vector<Key>& cur = impl_->current;
  cur.clear();
  // A manifold between two single-shape objects names one pair: one touching point is enough.
  auto single = [](const btCollisionObject* o) {
    return o->getUserIndex() == kColliderObject ||
           static_cast<const btCompoundShape*>(o->getCollisionShape())->getNumChildShapes() == 1;
  };
  for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const int nc = m->getNumContacts();
    if (nc == 0) continue;
    const bool onePair = single(m->getBody0()) && single(m->getBody1());
    Key key;
    bool swapped = false;
    for (int j = 0; j < nc; ++j) {
      if (!keyOf(m, m->getContactPoint(j), &key, &swapped)) continue;
      if (cur.empty() || !(cur.back() == key)) cur.push_back(key);
      if (onePair) break;
    }
  }
  // unique and set_difference need this order. As the trigger flag is part of the key, a pair that
  // turns from solid to trigger leaves as a collision and enters as a trigger.
  std::sort(cur.begin(), cur.end());
  cur.erase(std::unique(cur.begin(), cur.end()), cur.end());
  std::vector<Key>& exits = impl_->exits;
  std::vector<Key>& enters = impl_->enters;
  exits.clear();
  enters.clear();
  std::set_difference(impl_->pairs.begin(), impl_->pairs.end(), cur.begin(), cur.end(), std::back_inserter(exits));
  std::set_difference(cur.begin(), cur.end(), impl_->pairs.begin(), impl_->pairs.end(), std::back_inserter(enters));
  // The new list is in place before handlers run, so a dropPairsOf during one edits the pairs the
  // next step compares with.
  impl_->pairs.swap(cur);
  if (exits.empty() && enters.empty()) return;

  auto velocityOf = [&](const Collider* c) {
    RigidBody* body = stateOf(*c).attached;
    return body ? stateOf(*body).preStepVelocity : Vector3::zero();
  };
  auto eventOf = [&](const Key& k, EventKind kind) {
    Collider* a = const_cast<Collider*>(k.a);
    Collider* b = const_cast<Collider*>(k.b);
    return Event{kind, k.sa, k.sb, Ref<Collider>(a), Ref<Collider>(b), {}, {}, velocityOf(a), velocityOf(b)};
  };
  std::vector<Event> events;
  events.reserve(exits.size() + enters.size());
  for (const Key& k : exits) events.push_back(eventOf(k, k.trigger ? EventKind::TriggerExit : EventKind::CollisionExit));
  // enters[i] matches events[firstEnter + i] until the sort below; with 2 exits, enters[1] is
  // events[3].
  const size_t firstEnter = events.size();
  bool collisionEnters = false;
  for (const Key& k : enters) {
    events.push_back(eventOf(k, k.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter));
    collisionEnters |= !k.trigger;
  }
  if (collisionEnters) {
    for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
      btPersistentManifold* m = d.getManifoldByIndexInternal(i);
      for (int j = 0, nc = m->getNumContacts(); j < nc; ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        Key key;
        bool swapped = false;
        if (!keyOf(m, pt, &key, &swapped) || key.trigger) continue;
        auto it = std::lower_bound(enters.begin(), enters.end(), key);
        if (it == enters.end() || !(*it == key)) continue;
        Event& e = events[firstEnter + static_cast<size_t>(it - enters.begin())];
        // Bullet's normal is on body 1 pointing towards body 0.
        Vector3 n0 = fromBt(pt.m_normalWorldOnB);
        Vector3 on0 = fromBt(pt.getPositionWorldOnA()), on1 = fromBt(pt.getPositionWorldOnB());
        ContactPoint cp;
        cp.point = swapped ? on0 : on1;
        // Either way the normal points from b towards a: for a box as a resting on a floor as b,
        // it points up.
        cp.normal = swapped ? -n0 : n0;
        cp.separation = pt.getDistance();
        cp.thisCollider = e.a.get();
        cp.otherCollider = e.b.get();
        e.contacts.push_back(cp);
        e.pointsOnA.push_back(swapped ? on1 : on0);
      }
    }
  }
  // Has to follow the contact pass, which finds events by position. Being stable, it keeps serial
  // order within each kind.
  std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.kind < y.kind; });
  for (const Event& e : events) {
    send(e, true);
    send(e, false);
  }
}

}  // namespace vantrel
