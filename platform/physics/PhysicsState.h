#pragma once
// Private to platform/physics: the Bullet side of the physics world and its components.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <algorithm>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

namespace vantrel {

inline btVector3 toBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform toBt(Vector3 p, Quaternion q) { return btTransform(toBt(q), toBt(p)); }

// What a Bullet collision object stands for (its user index); the user pointer is the
// Collider or the RigidBody.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// The shape a collider was last built with; a difference means a rebuild.
struct ShapeKey {
  int kind = -1;    // Collider::Shape, -1 before the first build
  Vector3 size;     // box
  float radius = 0, height = 0;
  int direction = 1;
  bool convex = false;
  std::vector<Vector3> vertices;  // meshes, unscaled
  std::vector<int> triangles;
  Vector3 center;
  Vector3 scale;    // the transform's scale the shape was built for
  bool hull = false;  // mesh built as a convex hull
};

struct ColliderState {
  Physics* world = nullptr;     // registered with this world while enabled
  int index = -1;               // in the world's collider list
  const Transform* transform = nullptr;  // the collider's own (an object keeps its transform)
  int kind = -1;                // Collider::Shape, which a collider's class fixes
  bool placed = false;          // has a shape in the simulation (own object or a body's compound)
  bool trigger = false;         // placed as a trigger
  ShapeKey key;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionObject> object;  // static or trigger object of its own
  RigidBody* body = nullptr;    // the body whose compound holds the shape
  RigidBody* attached = nullptr;  // the body it moves with (triggers included)
  uint32_t seenVersion = 0;
  bool needsPlace = true;       // (re)enter the simulation at the next sync
  bool movedStatic = false;     // woken for one step after a move
  uint64_t serial = 0;          // registration order, for a stable order of calls
};

struct BodyState {
  Physics* world = nullptr;
  int index = -1;
  const Transform* transform = nullptr;  // the body's own
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> children;  // solid colliders in the compound
  bool inWorld = false;
  bool rebuild = true;          // compound or flags changed: re-add to the world
  uint32_t writtenVersion = 0;  // transform version after the last write by physics
  bool hasWritten = false;
  // Field values the simulation was last given.
  float mass = -1, drag = 0, angularDrag = 0;
  bool kinematic = false, gravity = true;
  RigidBodyConstraints constraints = RigidBodyConstraints::None;
  Vector3 com;
  Vector3 preStepVelocity;
  bool kinematicMoved = false;  // movePosition / moveRotation applied this step
  int groundedWheels = 0;
};

// A node of the broad phase waiting to be opened by a ray, with the distance at which the
// ray enters it (RayTraversal.h).
struct RayWalkEntry {
  const btDbvtNode* node;
  btScalar enter;
};
// A node of the broad phase waiting to be opened by a fan of rays, with the rays whose walk
// reaches it (bit i: ray i).
struct FanWalkEntry {
  const btDbvtNode* node;
  uint32_t rays;
};

struct Physics::Impl {
  struct Filter : btOverlapFilterCallback {
    Physics* owner = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  };
  // Two colliders touching, ordered by registration (a before b).
  struct PairKey {
    uint64_t sa = 0, sb = 0;
    const Collider* a = nullptr;
    const Collider* b = nullptr;
    bool trigger = false;
    bool operator==(const PairKey& o) const { return sa == o.sa && sb == o.sb && trigger == o.trigger; }
    bool operator<(const PairKey& o) const {
      if (sa != o.sa) return sa < o.sa;
      if (sb != o.sb) return sb < o.sb;
      return trigger < o.trigger;
    }
  };

  // Bullet's default pools hold 4,096 contact manifolds and 4,096 pair algorithms (4.4 MB,
  // zeroed when the world is made: a quarter of a headless run's start-up). The game's scenes
  // have far fewer pairs; past its pool, Bullet takes each one from the heap.
  static btDefaultCollisionConstructionInfo pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
  }
  btDefaultCollisionConfiguration config{pools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;
  std::vector<PairKey> pairs;    // touching after the last step, sorted
  std::vector<PairKey> current;  // scratch for the step being read
  std::vector<PairKey> exits, enters;
  std::vector<Collider*> movedStatics;
  std::vector<RayWalkEntry> rayStack;  // scratch for closest-hit rays
  std::vector<FanWalkEntry> fanStack;  // scratch for fans of rays
};

// The collider a contact or ray hit on `obj` belongs to; `childIndex` picks the part of a
// body's compound shape.
Collider* colliderOf(const btCollisionObject* obj, int childIndex);

}  // namespace vantrel
