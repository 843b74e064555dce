/*
 * Mirrors the scene's bodies and colliders into a Bullet world and copies the simulated motion
 * back. Registration only records an object and marks work as pending; sync then compares fields
 * and transform versions with what was last passed on, places changed colliders, and updates
 * bodies after them. A fixed step runs sync, wheels, Bullet, write-back and events in that order,
 * while queries run a lighter sync that applies no forces. Solid colliders under a body become
 * children of its compound shape, and triggers and static colliders get collision objects of their
 * own. Bullet holds raw pointers throughout, so shapes leave the world before they are replaced.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

namespace {

// Mirrored objects have negative scale, which no shape size can use: (-2, 1, 1) gives (2, 1, 1).
Vector3 absScale(const Transform& t) {
  Vector3 s = t.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Compares the full arrays, so an edit of a single vertex in place is noticed without any dirty
// flag; the cost grows with the mesh.
bool meshMatches(const MeshCollider& m, const ShapeKey& k) {
  return m.convex == k.convex && m.vertices == k.vertices && m.triangles == k.triangles;
}

// Whether the collider's shape fields still equal those its shape was built from; `kind`
// is c.shape(), passed in so the check every sync makes for every collider stays a few
// inline compares without a virtual call.
inline bool paramsMatch(const Collider& c, int kind, const ShapeKey& k) {
  // Kind is tested first because the casts below rely on it.
  if (kind != k.kind || c.center != k.center) return false;
  switch (static_cast<Collider::Shape>(kind)) {
    case Collider::Shape::Box: return static_cast<const BoxCollider&>(c).size == k.size;
    case Collider::Shape::Sphere: return static_cast<const SphereCollider&>(c).radius == k.radius;
    case Collider::Shape::Capsule: {
      auto& cap = static_cast<const CapsuleCollider&>(c);
      return cap.radius == k.radius && cap.height == k.height && cap.direction == k.direction;
    }
    case Collider::Shape::Mesh: return meshMatches(static_cast<const MeshCollider&>(c), k);
  }
  return false;
}

// Takes a snapshot of everything the shape depends on. Mesh arrays are copied, since later syncs
// compare the live fields with this copy.
ShapeKey keyOf(const Collider& c, Vector3 scale, bool onBody) {
  ShapeKey k;
  k.kind = static_cast<int>(c.shape());
  k.center = c.center;
  k.scale = scale;
  switch (c.shape()) {
    case Collider::Shape::Box: k.size = static_cast<const BoxCollider&>(c).size; break;
    case Collider::Shape::Sphere: k.radius = static_cast<const SphereCollider&>(c).radius; break;
    case Collider::Shape::Capsule: {
      auto& cap = static_cast<const CapsuleCollider&>(c);
      k.radius = cap.radius;
      k.height = cap.height;
      k.direction = cap.direction;
      break;
    }
    case Collider::Shape::Mesh: {
      auto& m = static_cast<const MeshCollider&>(c);
      k.convex = m.convex;
      k.vertices = m.vertices;
      k.triangles = m.triangles;
      // Bullet's triangle-mesh shape is meant for static geometry, so a solid mesh on a body
      // becomes a hull even when convex is off. A trigger passes onBody as false and keeps its
      // triangles.
      k.hull = m.convex || onBody;
      break;
    }
  }
  return k;
}

// Also covers scale and hull, which paramsMatch leaves out because they come from the transform
// and the attachment rather than from the collider's fields.
bool sameBuild(const ShapeKey& a, const ShapeKey& b) {
  return a.kind == b.kind && a.center == b.center && a.size == b.size && a.radius == b.radius && a.height == b.height &&
         a.direction == b.direction && a.convex == b.convex && a.scale == b.scale && a.hull == b.hull &&
         a.vertices == b.vertices && a.triangles == b.triangles;
}

// A Bullet shape for a collider at a given scale; null for an empty mesh.
std::unique_ptr<btCollisionShape> buildShape(const ShapeKey& k, Vector3 center, ColliderState& st) {
  // Drops the triangle data of the previous shape, so the caller must already have taken that
  // shape out of the world.
  st.mesh.reset();
  Vector3 s = k.scale;
  switch (static_cast<Collider::Shape>(k.kind)) {
    case Collider::Shape::Box: {
      // Bullet takes half extents: size 2 at scale 3 gives 3. The floor of 0.001 keeps a flat or
      // zero-size box from becoming degenerate.
      Vector3 h = Vector3::max(Vector3::scale(Vector3(std::fabs(k.size.x), std::fabs(k.size.y), std::fabs(k.size.z)), s) * 0.5f,
                               Vector3(1e-3f, 1e-3f, 1e-3f));
      auto box = std::make_unique<btBoxShape>(toBt(h));
      // The margin shrinks with thin boxes so that it never exceeds a fifth of the smallest half
      // extent: 0.05 gives 0.01, while 0.2 and above give 0.04.
      box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
      return box;
    }
    case Collider::Shape::Sphere:
      // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 at scale (1, 2,
      // 1) gives 1.
      return std::make_unique<btSphereShape>(std::max(1e-4f, std::fabs(k.radius) * std::max({s.x, s.y, s.z})));
    case Collider::Shape::Capsule: {
      int axis = std::clamp(k.direction, 0, 2);
      float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      float r = std::max(1e-4f, std::fabs(k.radius) * across);
      // Bullet wants the length of the cylinder without its caps. Radius 0.5, height 2 along Y at
      // scale (1, 2, 1) gives r = 0.5 and 4 - 1 = 3. A height shorter than the two caps gives 0,
      // which is a sphere.
      float cyl = std::max(0.0f, std::fabs(k.height) * s[axis] - 2 * r);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
      return std::make_unique<btCapsuleShape>(r, cyl);
    }
    case Collider::Shape::Mesh: {
      // Vertices are given in the object's space; the shape sits at the collider's centre.
      auto local = [&](Vector3 v) { return toBt(Vector3::scale(v - center, s)); };
      // Subtracting the centre here cancels the centre in colliderFrame, so a mesh vertex lands
      // where the object's transform puts it, whatever the centre is.
      if (k.hull) {
        if (k.vertices.empty()) return nullptr;
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false postpones the bounding-box update, which is then done once after the last
        // point instead of once per vertex.
        for (Vector3 v : k.vertices) hull->addPoint(local(v), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.005f);
        return hull;
      }
      auto mesh = std::make_unique<btTriangleMesh>();
      int n = static_cast<int>(k.vertices.size());
      // Leftover indices that do not fill a triangle are ignored: 7 indices give 2 triangles.
      for (size_t i = 0; i + 2 < k.triangles.size(); i += 3) {
        int a = k.triangles[i], b = k.triangles[i + 1], c = k.triangles[i + 2];
        // A triangle with an index outside the vertex array is skipped, and the rest of the mesh
        // is still used.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        mesh->addTriangle(local(k.vertices[static_cast<size_t>(a)]), local(k.vertices[static_cast<size_t>(b)]),
                          local(k.vertices[static_cast<size_t>(c)]));
      }
      if (mesh->getNumTriangles() == 0) return nullptr;
      auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
      // Bullet's shape only points at the triangle data, so the collider state must own it for as
      // long as the shape lives.
      st.mesh = std::move(mesh);
      return shape;
    }
  }
  return nullptr;
}

// The frame holds position and rotation only; scale is already baked into the shape.
btTransform colliderFrame(const Collider& c) {
  return toBt(c.transform().transformPoint(c.center), c.transform().rotation());
}

// A Bullet body's origin is its centre of mass, so the frame sits there and not at the transform's
// position. writeBack undoes this offset.
btTransform bodyFrame(const RigidBody& b) {
  return toBt(b.transform().transformPoint(b.centerOfMass), b.transform().rotation());
}

// Origins may differ by less than 1e-6, since the length is squared. A quaternion and its negative
// are the same rotation, hence the absolute value of the dot product.
bool nearlySame(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
         std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1) < 1e-7f;
}

// Turns freeze flags into per-axis multipliers: freezing only x gives (0, 1, 1).
btVector3 factors(RigidBodyConstraints c, RigidBodyConstraints x, RigidBodyConstraints y, RigidBodyConstraints z) {
  return {hasFlag(c, x) ? 0.0f : 1.0f, hasFlag(c, y) ? 0.0f : 1.0f, hasFlag(c, z) ? 0.0f : 1.0f};
}

// Bodies resting on something that moves or goes away must not sleep on in mid-air.
void wakeTouching(btCollisionDispatcher& d, const btCollisionObject* obj) {
  for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    // Null when the contact pair does not involve obj at all.
    const btCollisionObject* other = m->getBody0() == obj ? m->getBody1() : m->getBody1() == obj ? m->getBody0() : nullptr;
    if (other && other->getUserIndex() == kBodyObject && !other->isStaticOrKinematicObject())
      const_cast<btCollisionObject*>(other)->activate();
  }
}

}  // namespace

// ---------------------------------------------------------------- small records

RigidBody* RaycastHit::rigidBody() const { return collider ? collider->attachedRigidBody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
GameObject* Collision::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? &collider->transform() : nullptr; }

// Maps a Bullet hit back to the scene. A static or trigger object points straight at its collider;
// for a body the user pointer is the RigidBody, so the collider is read from the compound's child
// shape.
Collider* colliderOf(const btCollisionObject* obj, int childIndex) {
  if (!obj) return nullptr;
  if (obj->getUserIndex() == kColliderObject) return static_cast<Collider*>(obj->getUserPointer());
  if (obj->getUserIndex() != kBodyObject) return nullptr;
  auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
  int n = compound->getNumChildShapes();
  if (n == 0) return nullptr;
  // An index that names no child falls back to the first one, so a non-empty body still yields a
  // collider.
  if (childIndex < 0 || childIndex >= n) childIndex = 0;
  return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

ColliderState& Physics::stateOf(const Collider& c) { return *c.state_; }
BodyState& Physics::stateOf(const RigidBody& b) { return *b.state_; }

// Pairs of colliders that may touch: at least one side moves with a rigid body, not the
// same body on both sides, and their layers collide.
bool Physics::Impl::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  struct Side {
    const void* body = nullptr;
    int layer = 0;
    bool dynamic = false;
    bool trigger = false;
  };
  auto side = [](btBroadphaseProxy* p, Side* out) {
    auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    if (o->getUserIndex() == kBodyObject) {
      auto* b = static_cast<const RigidBody*>(o->getUserPointer());
      *out = {b, b->gameObject().layer(), !b->isKinematic, false};
      return true;
    }
    if (o->getUserIndex() == kColliderObject) {
      auto* c = static_cast<const Collider*>(o->getUserPointer());
      // Uses the recorded attachment and trigger state rather than walking up the hierarchy for
      // each pair.
      const ColliderState& st = Physics::stateOf(*c);
      *out = {st.attached, c->gameObject().layer(), false, st.trigger};
      return true;
    }
    return false;
  };
  Side a, b;
  if (!side(p0, &a) || !side(p1, &b)) return false;
  if (!a.body && !b.body) return false;
  // Keeps a body's own triggers from reporting the body that carries them.
  if (a.body == b.body) return false;
  // Solid pairs need a dynamic body; triggers report any body, kinematic ones included.
  if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
  return !owner->getIgnoreLayerCollision(a.layer, b.layer);
}

// ---------------------------------------------------------------- world

Physics& Physics::of(Engine& engine) {
  // The world is created on first use and owned by the engine's services. Use find where a missing
  // world should stay missing.
  if (Physics* p = engine.services().owned<Physics>()) return *p;
  return engine.services().own(std::make_unique<Physics>(engine));
}

Physics* Physics::find(Engine& engine) { return engine.services().owned<Physics>(); }

Physics::Physics(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  impl_->filter.owner = this;
  impl_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&impl_->filter);
  impl_->world.setGravity(toBt(gravity_));
  // Bullet then refreshes bounding boxes of active objects only, which is why code here that moves
  // an object calls updateSingleAabb itself.
  impl_->world.setForceUpdateAllAabbs(false);
  // Cuts this layer off from all 32 layers, itself included.
  for (int layer = 0; layer < 32; ++layer) ignoreLayerCollision(layers::kCameraOnly, layer);
  engine_.addSubsystem(this);
}

Physics::~Physics() {
  engine_.removeSubsystem(this);
  // Colliders go before bodies, because unplacing one still reaches into its body's compound.
  // Clearing the world pointers stops components that outlive the world from calling back into it.
  for (Collider* c : colliders_) {
    unplaceCollider(*c);
    ColliderState& st = stateOf(*c);
    st.world = nullptr;
    st.index = -1;
    st.attached = nullptr;
  }
  for (RigidBody* b : bodies_) {
    BodyState& bs = stateOf(*b);
    if (bs.inWorld) impl_->world.removeRigidBody(bs.body.get());
    bs.inWorld = false;
    bs.body.reset();
    bs.compound.reset();
    bs.world = nullptr;
    bs.index = -1;
  }
  for (WheelCollider* w : wheels_) w->world_ = nullptr;
}

void Physics::setGravity(Vector3 g) {
  gravity_ = g;
  impl_->world.setGravity(toBt(g));
  // Bullet's own setGravity passes the new value only to active bodies, so sleeping ones are given
  // it here.
  for (RigidBody* b : bodies_) {
    BodyState& bs = stateOf(*b);
    if (bs.body && b->useGravity && !b->isKinematic) bs.body->setGravity(toBt(g));
  }
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int x, int y) {
    // The table is kept symmetric. For layers 3 and 5, bit 5 of entry 3 and bit 3 of entry 5
    // change together, so lookups may use either order.
    if (ignore) ignoreLayers_[x] |= 1u << y;
    else ignoreLayers_[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
}

bool Physics::getIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (ignoreLayers_[a] >> b) & 1u;
}

// ---------------------------------------------------------------- registration

void Physics::addCollider(Collider& c) {
  ColliderState& st = stateOf(c);
  // Adding a registered collider again does nothing.
  if (st.world) return;
  st.world = this;
  st.index = static_cast<int>(colliders_.size());
  st.transform = &c.transform();
  st.kind = static_cast<int>(c.shape());
  st.serial = nextSerial_++;
  // No Bullet object exists yet; the next sync builds and places the shape.
  st.needsPlace = true;
  colliders_.push_back(&c);
  pending_ = true;
}

void Physics::removeCollider(Collider& c) {
  ColliderState& st = stateOf(c);
  if (st.world != this) return;
  unplaceCollider(c);
  dropPairsOf(c);
  size_t i = static_cast<size_t>(st.index);
  // The last collider fills the gap, so removal needs no search but changes the order. The moved
  // entry's index is rewritten before st.index is cleared, which also keeps the case where c is
  // itself the last one correct.
  colliders_[i] = colliders_.back();
  stateOf(*colliders_[i]).index = static_cast<int>(i);
  colliders_.pop_back();
  st.world = nullptr;
  st.index = -1;
  st.attached = nullptr;
  st.needsPlace = true;
  pending_ = true;
}

void Physics::addBody(RigidBody& b) {
  BodyState& bs = stateOf(b);
  if (bs.world) return;
  bs.world = this;
  bs.index = static_cast<int>(bodies_.size());
  bs.transform = &b.transform();
  bodies_.push_back(&b);
  bs.compound = std::make_unique<btCompoundShape>();
  // Mass 1 is only a starting value. The rebuild flag makes updateBody set the real properties
  // before the body enters the world.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, bs.compound.get());
  bs.body = std::make_unique<btRigidBody>(info);
  bs.body->setUserPointer(&b);
  bs.body->setUserIndex(kBodyObject);
  bs.rebuild = true;
  bs.hasWritten = false;
  bs.com = b.centerOfMass;
  // Makes a velocity set before registration reach Bullet at the next sync.
  b.velocityDirty_ = true;
  // Any collider below this body may now belong to it, so the next sync looks at every collider
  // again.
  attachmentsDirty_ = true;
  pending_ = true;
}

void Physics::removeBody(RigidBody& b) {
  BodyState& bs = stateOf(b);
  if (bs.world != this) return;
  // Iterates over a copy, because unplaceCollider erases from bs.children.
  for (Collider* c : std::vector<Collider*>(bs.children)) {
    unplaceCollider(*c);
    stateOf(*c).needsPlace = true;
  }
  // Triggers are not among the children, so their attachment is found by scanning; otherwise the
  // pair filter would keep a pointer to the removed body.
  for (Collider* c : colliders_)
    if (stateOf(*c).attached == &b) {
      stateOf(*c).attached = nullptr;
      stateOf(*c).needsPlace = true;
    }
  // The body leaves the world before it is freed, and the body is freed before the compound it
  // points to.
  if (bs.inWorld) impl_->world.removeRigidBody(bs.body.get());
  bs.inWorld = false;
  bs.body.reset();
  bs.compound.reset();
  bs.children.clear();
  size_t i = static_cast<size_t>(bs.index);
  bodies_[i] = bodies_.back();
  stateOf(*bodies_[i]).index = static_cast<int>(i);
  bodies_.pop_back();
  bs.world = nullptr;
  bs.index = -1;
  bs.mass = -1;
  attachmentsDirty_ = true;
  pending_ = true;
}

void Physics::addWheel(WheelCollider& w) {
  if (w.world_) return;
  w.world_ = this;
  wheels_.push_back(&w);
}

void Physics::removeWheel(WheelCollider& w) {
  if (w.world_ != this) return;
  std::erase(wheels_, &w);
  w.world_ = nullptr;
}

void Physics::wake(RigidBody& b) {
  BodyState& bs = stateOf(b);
  if (bs.body && !b.isKinematic) bs.body->activate(true);
}

bool Physics::isSleeping(const RigidBody& b) const {
  const BodyState& bs = stateOf(b);
  // Kinematic bodies have deactivation disabled, so they do not report as sleeping.
  return bs.body && bs.inWorld && bs.body->getActivationState() == ISLAND_SLEEPING;
}

std::optional<Bounds> Physics::colliderBounds(const Collider& c) const {
  const ColliderState& st = stateOf(c);
  if (!st.shape) return std::nullopt;
  btVector3 mn, mx;
  // Combines the shape as last built with the transform as it is now.
  st.shape->getAabb(colliderFrame(c), mn, mx);
  return Bounds::fromMinMax(fromBt(mn), fromBt(mx));
}

// ---------------------------------------------------------------- placing shapes

void Physics::unplaceCollider(Collider& c) {
  ColliderState& st = stateOf(c);
  // fixedStep walks this list, so a collider that loses its object must not stay in it.
  if (st.movedStatic) {
    std::erase(impl_->movedStatics, &c);
    st.movedStatic = false;
  }
  if (!st.placed) return;
  if (st.body) {
    BodyState& bs = stateOf(*st.body);
    if (bs.compound) bs.compound->removeChildShape(st.shape.get());
    std::erase(bs.children, &c);
    // The body's inertia was computed with this child, so it must be worked out again.
    bs.rebuild = true;
    st.body = nullptr;
  } else if (st.object) {
    // Must come before the removal, which discards the contact pairs used to find the resting
    // bodies.
    wakeTouching(impl_->dispatcher, st.object.get());
    impl_->world.removeCollisionObject(st.object.get());
    st.object.reset();
  }
  st.placed = false;
}


void Physics::placeCollider(Collider& c) {
  ColliderState& st = stateOf(c);
  const uint32_t version = c.transform().version();
  RigidBody* attached = c.attachedRigidBody();
  // An enabled body not yet registered has no compound to join. When it is added,
  // attachmentsDirty_ brings this collider back here.
  if (attached && !stateOf(*attached).world) attached = nullptr;
  const bool trigger = c.isTrigger;
  const bool onBody = attached && !trigger;

  Vector3 scale = absScale(c.transform());
  bool rebuild = !st.shape || !paramsMatch(c, st.kind, st.key) || st.key.scale != scale;
  // Joining or leaving a body can switch a mesh between hull and triangles with no field changed,
  // so this needs its own test.
  if (!rebuild && c.shape() == Collider::Shape::Mesh) rebuild = st.key.hull != (static_cast<MeshCollider&>(c).convex || onBody);
  if (rebuild) {
    ShapeKey key = keyOf(c, scale, onBody);
    if (!st.shape || !sameBuild(key, st.key)) {
      // The world or compound still points at the old shape, which is freed by the assignment
      // below.
      unplaceCollider(c);
      st.key = std::move(key);
      st.shape = buildShape(st.key, c.center, st);
      if (st.shape) st.shape->setUserPointer(&c);
    }
  }
  if (st.placed && (st.trigger != trigger || st.body != (onBody ? attached : nullptr) || st.attached != attached))
    unplaceCollider(c);
  st.attached = attached;
  st.seenVersion = version;
  st.needsPlace = false;
  // The version and attachment are already recorded, so a collider without a usable shape is not
  // retried until something about it changes.
  if (!st.shape) return;

  const btTransform frame = colliderFrame(c);
  if (onBody) {
    BodyState& bs = stateOf(*attached);
    // Child position relative to the centre of mass: with body frame at y = 1 and collider frame
    // at y = 2, unrotated, the child sits at y = 1.
    btTransform local = bodyFrame(*attached).inverse() * frame;
    if (!st.placed) {
      bs.compound->addChildShape(local, st.shape.get());
      bs.children.push_back(&c);
      bs.rebuild = true;
      st.body = attached;
      st.placed = true;
      st.trigger = false;
      return;
    }
    for (int i = 0, n = bs.compound->getNumChildShapes(); i < n; ++i) {
      if (bs.compound->getChildShape(i) != st.shape.get()) continue;
      // Moving the whole object leaves the local frame equal up to rounding, so this avoids
      // refreshing the compound for mere float noise.
      if (!nearlySame(bs.compound->getChildTransform(i), local)) {
        bs.compound->updateChildTransform(i, local, true);
        if (bs.inWorld) impl_->world.updateSingleAabb(bs.body.get());
      }
      break;
    }
    return;
  }

  if (!st.placed) {
    st.object = std::make_unique<btCollisionObject>();
    st.object->setCollisionShape(st.shape.get());
    st.object->setUserPointer(&c);
    st.object->setUserIndex(kColliderObject);
    // A trigger on a body is kinematic and kept awake, so it goes on being tested as the body
    // moves it.
    int flags = attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    st.object->setCollisionFlags(flags);
    st.object->setWorldTransform(frame);
    if (attached) st.object->forceActivationState(DISABLE_DEACTIVATION);
    impl_->world.addCollisionObject(st.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    st.placed = true;
    st.trigger = trigger;
    st.body = nullptr;
  } else {
    st.object->setWorldTransform(frame);
    impl_->world.updateSingleAabb(st.object.get());
    // Bodies resting on the moved object must notice that their support has shifted.
    if (!attached) wakeTouching(impl_->dispatcher, st.object.get());
  }
  // A static object is asleep (no narrow phase against sleeping bodies, no bounding-box
  // update) except for the step after it was placed or moved.
  if (!attached && !st.movedStatic) {
    st.object->forceActivationState(ACTIVE_TAG);
    st.movedStatic = true;
    impl_->movedStatics.push_back(&c);
  }
}

void Physics::rebuildBody(RigidBody& b) {
  BodyState& bs = stateOf(b);
  btRigidBody* rb = bs.body.get();
  // Bullet sorts a body by its flags when it is added, so it is taken out before they change and
  // added again afterwards.
  if (bs.inWorld) impl_->world.removeRigidBody(rb);
  const bool kin = b.isKinematic;
  // Bullet treats mass 0 as immovable. Kinematic bodies want that; for dynamic ones a tiny
  // positive floor prevents it.
  const float m = kin ? 0.0f : std::max(b.mass, 1e-7f);
  btVector3 inertia(0, 0, 0);
  if (!kin) {
    if (bs.compound->getNumChildShapes() > 0) bs.compound->calculateLocalInertia(m, inertia);
    else inertia.setValue(0.1f * m, 0.1f * m, 0.1f * m);
  }
  rb->setMassProps(m, inertia);
  // Runs after setMassProps, which marks a zero-mass body as static; a kinematic body must carry
  // the kinematic flag instead.
  int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kin) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb->setCollisionFlags(flags);
  if (kin) {
    rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb->forceActivationState(ACTIVE_TAG);
    rb->setDeactivationTime(0);
  }
  int bodyFlags = rb->getFlags();
  rb->setFlags(b.useGravity ? bodyFlags & ~BT_DISABLE_WORLD_GRAVITY : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
  const auto c = b.constraints;
  using RC = RigidBodyConstraints;
  rb->setLinearFactor(factors(c, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ));
  rb->setAngularFactor(factors(c, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ));
  rb->updateInertiaTensor();
  impl_->world.addRigidBody(rb);
  // Has to follow addRigidBody, which may apply the world's gravity, and setMassProps, because
  // Bullet stores gravity as a force scaled by the mass.
  rb->setGravity(b.useGravity && !kin ? toBt(gravity_) : btVector3(0, 0, 0));
  bs.inWorld = true;
  bs.rebuild = false;
  bs.mass = b.mass;
  bs.kinematic = kin;
  bs.gravity = b.useGravity;
  bs.constraints = c;
}

void Physics::updateBody(RigidBody& b, bool forStep, float dt) {
  BodyState& bs = stateOf(b);
  btRigidBody* rb = bs.body.get();
  const uint32_t version = bs.transform->version();
  // writeBack records the version its own write produced, so a different version means that other
  // code moved the transform.
  const bool teleport = !bs.hasWritten || version != bs.writtenVersion;
  if (bs.rebuild) rebuildBody(b);
  if (teleport) {
    btTransform frame = bodyFrame(b);
    rb->setWorldTransform(frame);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation and world
    // transforms. Overwriting both would make a moved platform look motionless to the bodies on
    // it.
    if (!b.isKinematic || !bs.hasWritten) rb->setInterpolationWorldTransform(frame);
    if (!b.isKinematic) rb->activate(true);
    impl_->world.updateSingleAabb(rb);
    bs.writtenVersion = version;
    bs.hasWritten = true;
  }
  if (b.isKinematic) {
    // Move targets wait for a real step; a sync made for a query leaves them untouched.
    if (forStep && (b.hasMoveTarget_ || b.hasMoveRotation_)) {
      Quaternion rot = b.hasMoveRotation_ ? b.moveRotation_ : b.transform().rotation();
      Vector3 pos = b.hasMoveTarget_ ? b.movePosition_ : b.transform().position();
      // Shifts the target from the transform's origin to the centre of mass: scale 2 and centre
      // (0, 0.5, 0) without rotation add (0, 1, 0).
      Vector3 com = rot * Vector3::scale(b.transform().lossyScale(), b.centerOfMass);
      rb->setWorldTransform(toBt(pos + com, rot));
      impl_->world.updateSingleAabb(rb);
      b.hasMoveTarget_ = b.hasMoveRotation_ = false;
      // Tells writeBack that the scene transform still has to follow.
      bs.kinematicMoved = true;
    }
    bs.preStepVelocity = fromBt(rb->getLinearVelocity());
    b.force_ = b.torque_ = Vector3::zero();
    b.velocityDirty_ = false;
    return;
  }
  // Between steps only newly set velocities are passed on. Drag and accumulated forces wait for
  // the step, so extra queries cannot change the motion.
  if (!forStep) {
    if (b.velocityDirty_) {
      rb->setLinearVelocity(toBt(b.velocity_));
      rb->setAngularVelocity(toBt(b.angularVelocity_));
      rb->activate(true);
      b.velocityDirty_ = false;
    }
    return;
  }
  using RC = RigidBodyConstraints;
  Vector3 v = b.velocity_, w = b.angularVelocity_;
  const btVector3 lf = factors(b.constraints, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ);
  const btVector3 af = factors(b.constraints, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ);
  // Dividing by 1 + drag * dt slows without ever reversing: speed 10, drag 1 and dt 0.02 give
  // about 9.8. Negative drag counts as 0 and frozen axes are zeroed.
  v = Vector3::scale(v, fromBt(lf)) * (1.0f / (1.0f + std::max(0.0f, b.drag) * dt));
  w = Vector3::scale(w, fromBt(af)) * (1.0f / (1.0f + std::max(0.0f, b.angularDrag) * dt));
  rb->setLinearVelocity(toBt(v));
  rb->setAngularVelocity(toBt(w));
  if (b.velocityDirty_) rb->activate(true);
  // Only a real force wakes the body, so one with nothing acting on it can fall asleep.
  if (b.force_ != Vector3::zero() || b.torque_ != Vector3::zero()) {
    rb->applyCentralForce(toBt(b.force_));
    rb->applyTorque(toBt(b.torque_));
    rb->activate(true);
  }
  // Forces last for one step and must be added again for the next.
  b.force_ = b.torque_ = Vector3::zero();
  b.velocityDirty_ = false;
  b.velocity_ = v;
  b.angularVelocity_ = w;
  // Keeps the velocity from before Bullet resolves contacts, as the step will overwrite the body's
  // own.
  bs.preStepVelocity = v;
}

void Physics::sync(bool forStep, float dt) {
  // Three passes in a fixed order: flag changed bodies, place colliders, then update bodies.
  // Placing can alter compounds and request rebuilds, so mass properties must be computed last.
  for (RigidBody* b : bodies_) {
    BodyState& bs = stateOf(*b);
    if (b->centerOfMass != bs.com) {
      bs.com = b->centerOfMass;
      for (Collider* c : bs.children) stateOf(*c).needsPlace = true;
      bs.rebuild = true;
      // The body frame sits at the centre of mass, so a new centre moves it even though the
      // transform did not change.
      bs.hasWritten = false;
    }
    if (b->isKinematic != bs.kinematic || b->mass != bs.mass || b->useGravity != bs.gravity ||
        b->constraints != bs.constraints)
      bs.rebuild = true;
  }
  const bool all = attachmentsDirty_;
  attachmentsDirty_ = false;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    ColliderState& st = stateOf(c);
    if (all || st.needsPlace || st.transform->version() != st.seenVersion || (st.placed && c.isTrigger != st.trigger) ||
        !paramsMatch(c, st.kind, st.key))
      placeCollider(c);
  }
  for (RigidBody* b : bodies_) {
    // Outside a step a dynamic body with no transform write, no new velocity and nothing to
    // rebuild has nothing to pass on.
    const BodyState& bs = stateOf(*b);
    if (!forStep && !b->isKinematic && !bs.rebuild && !b->velocityDirty_ && bs.hasWritten &&
        bs.transform->version() == bs.writtenVersion)
      continue;
    updateBody(*b, forStep, dt);
  }
  pending_ = false;
  syncedFrame_ = engine_.time().frameCount;
}

void Physics::syncTransforms() { sync(false); }

void Physics::prepareQuery() {
  // Syncs at most once per frame unless work is pending. A transform written after that sync is
  // not picked up here; syncTransforms forces it.
  if (pending_ || syncedFrame_ != engine_.time().frameCount) sync(false);
}

// ---------------------------------------------------------------- the step

void Physics::fixedStep(float dt) {
  ++steps_;
  sync(true, dt);
  // Wheels run once bodies hold current positions and velocities, and before Bullet integrates
  // them.
  stepWheels(dt);
  // With zero substeps Bullet advances by exactly dt in one step and keeps no leftover time.
  impl_->world.stepSimulation(dt, 0, dt);
  for (Collider* c : impl_->movedStatics) {
    ColliderState& st = stateOf(*c);
    st.movedStatic = false;
    // Sleep returns only after the step, so the new placement has been tested for contacts once.
    if (st.object) st.object->forceActivationState(ISLAND_SLEEPING);
  }
  impl_->movedStatics.clear();
  // Transforms and velocities are updated before events are collected, so those see the state
  // after the step.
  writeBack();
  syncedFrame_ = engine_.time().frameCount;
  collectAndSendEvents();
}

void Physics::writeBack() {
  for (RigidBody* b : bodies_) {
    BodyState& bs = stateOf(*b);
    btRigidBody* rb = bs.body.get();
    if (!bs.inWorld) continue;
    // A sleeping body writes no transform, so its version stays the same and later syncs can skip
    // it.
    const bool moved = b->isKinematic ? bs.kinematicMoved : rb->isActive();
    bs.kinematicMoved = false;
    if (!b->isKinematic) {
      b->velocity_ = fromBt(rb->getLinearVelocity());
      b->angularVelocity_ = fromBt(rb->getAngularVelocity());
    }
    if (!moved) continue;
    const btTransform& t = rb->getWorldTransform();
    Quaternion q = fromBt(t.getRotation()).normalized();
    // Inverse of bodyFrame: origin (0, 1, 0), scale 2 and centre (0, 0.5, 0) without rotation give
    // position (0, 0, 0).
    Vector3 p = fromBt(t.getOrigin()) - q * Vector3::scale(b->transform().lossyScale(), b->centerOfMass);
    b->transform().setPositionAndRotation(p, q);
    // Without this the next sync would take our own write for a teleport and wake the body every
    // time.
    bs.writtenVersion = b->transform().version();
    // Solid children moved along with the body and keep their local frames, so they need no new
    // placement. Attached triggers are not in this list and are moved by the next sync.
    for (Collider* c : bs.children) stateOf(*c).seenVersion = c->transform().version();
    impl_->world.updateSingleAabb(rb);
  }
}

}  // namespace vantrel
