#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

class Transform;
class WheelCollider;
struct ColliderState;
struct BodyState;

// The physics world of one engine. It is created when the first collider, rigid body or
// wheel appears (or when something asks for it) and joins the frame as a subsystem: each
// fixed step it pushes transform and field changes, simulates, writes the moved bodies'
// transforms back, then sends trigger and collision calls. A query brings the world up to
// date first when it is the first of its frame or when components came or went; later
// transform writes in the same frame reach queries after syncTransforms().
class Physics final : public EngineSubsystem {
 public:
  // The engine's world, created on first use.
  static Physics& of(Engine& engine);
  // The engine's world if it exists already.
  static Physics* find(Engine& engine);

  explicit Physics(Engine& engine);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  Vector3 gravity() const { return gravity_; }
  void setGravity(Vector3 g);

  // Layer collision matrix: pairs of layers whose colliders pass through each other.
  void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool getIgnoreLayerCollision(int layerA, int layerB) const;

  // The closest hit of a ray within maxDistance, on colliders whose object's layer is in
  // layerMask; trigger colliders count only with queryTriggers.
  std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float maxDistance = mathf::kInfinity,
                                    int layerMask = layers::kDefaultRaycastLayers, bool queryTriggers = true);
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = mathf::kInfinity,
                                    int layerMask = layers::kDefaultRaycastLayers, bool queryTriggers = true) {
    return raycast(ray.origin, ray.direction, maxDistance, layerMask, queryTriggers);
  }
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(Vector3 origin, Vector3 direction, float maxDistance = mathf::kInfinity,
                                     int layerMask = layers::kDefaultRaycastLayers, bool queryTriggers = true);
  // A fan of rays from one origin: hits[i] is the hit that raycastAll along directions[i]
  // within maxDistances[i] would list first, once the colliders under `skipUnder` (if
  // given) are left out. The same hit, bit for bit, as that filtered raycastAll, for less:
  // the rays share one walk of the broad phase and keep only their nearest hit.
  void raycastFan(Vector3 origin, std::span<const Vector3> directions, std::span<const float> maxDistances,
                  int layerMask, bool queryTriggers, const Transform* skipUnder,
                  std::span<std::optional<RaycastHit>> hits);
  // Colliders overlapping a sphere.
  std::vector<Collider*> overlapSphere(Vector3 center, float radius, int layerMask = layers::kAllLayers,
                                       bool queryTriggers = true);

  // Pushes every transform and field change to the simulation now (the fixed step does
  // this by itself).
  void syncTransforms();

  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }
  int stepCount() const { return steps_; }

  // ---- EngineSubsystem
  void fixedStep(float dt) override;

  // ---- used by the components
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(RigidBody& b);
  void removeBody(RigidBody& b);
  void addWheel(WheelCollider& w);
  void removeWheel(WheelCollider& w);
  void wake(RigidBody& b);
  bool isSleeping(const RigidBody& b) const;
  std::optional<Bounds> colliderBounds(const Collider& c) const;

  struct Impl;  // the Bullet side, private to platform/physics

 private:
  friend struct QueryAccess;  // the queries' filters read a body's colliders
  static ColliderState& stateOf(const Collider& c);
  static BodyState& stateOf(const RigidBody& b);
  void prepareQuery();
  void sync(bool forStep, float dt = 0);
  void placeCollider(Collider& c);
  void unplaceCollider(Collider& c);
  void updateBody(RigidBody& b, bool forStep, float dt);
  void rebuildBody(RigidBody& b);
  void stepWheels(float dt);
  void writeBack();
  void collectAndSendEvents();
  void dropPairsOf(const Collider& c);
  std::optional<RaycastHit> castRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                    bool queryTriggers, std::vector<RaycastHit>* all);
  std::optional<RaycastHit> wheelRay(const WheelCollider& w, Vector3 origin, Vector3 dir, float length,
                                     const RigidBody* own);

  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  Vector3 gravity_{0, -9.81f, 0};
  uint32_t ignoreLayers_[32] = {};
  std::vector<Collider*> colliders_;
  std::vector<RigidBody*> bodies_;
  std::vector<WheelCollider*> wheels_;
  bool attachmentsDirty_ = false;
  bool pending_ = false;  // something was added or removed since the last sync
  uint64_t nextSerial_ = 1;
  int syncedFrame_ = -1;
  int steps_ = 0;
};

}  // namespace vantrel
