#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

namespace vantrel {

class Collider;
class RigidBody;
class GameObject;
class Transform;

// Layers are GameObject::layer() values 0..31; a layer mask has bit (1 << layer) set for
// every layer it includes.
namespace layers {
constexpr int kDefault = 0;
constexpr int kIgnoreRaycast = 2;
// "Camera Only": solids that only a camera's collision rays see, for what a camera must not
// sink into but the game must not feel (a soil heap, a fence's mesh). Nothing collides or
// triggers with them (each world starts with this layer ignoring every layer), wheels roll
// through them, the navigation mesh leaves them out and a ray with the default mask passes
// through them; a camera collider's default mask includes them.
constexpr int kCameraOnly = 10;
constexpr int kAllLayers = ~0;
// What ray casts hit when no mask is given: everything but the "Ignore Raycast" and the
// "Camera Only" layers.
constexpr int kDefaultRaycastLayers = ~((1 << kIgnoreRaycast) | (1 << kCameraOnly));
constexpr int mask(int layer) { return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0; }
constexpr bool contains(int layerMask, int layer) { return (layerMask & mask(layer)) != 0; }
}  // namespace layers

// How addForce / addTorque change a rigid body's motion.
enum class ForceMode {
  Force,          // newtons, spread over the next physics step (mass counts)
  Acceleration,   // metres per second squared over the next step (mass ignored)
  Impulse,        // newton-seconds, applied at once (mass counts)
  VelocityChange  // metres per second, applied at once (mass ignored)
};

// Axes along and about which a rigid body may not move. World axes.
enum class RigidBodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 2 | 4 | 8,
  FreezeRotation = 16 | 32 | 64,
  FreezeAll = 2 | 4 | 8 | 16 | 32 | 64,
};
constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
  return static_cast<RigidBodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidBodyConstraints operator&(RigidBodyConstraints a, RigidBodyConstraints b) {
  return static_cast<RigidBodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool hasFlag(RigidBodyConstraints set, RigidBodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// The closest (or one of all) hits of a ray.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  RigidBody* rigidBody() const;
  Transform* transform() const;
};

// One point where two colliders touch, seen from the collider that receives the call.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;          // points from the other collider towards this one
  float separation = 0;    // negative while the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a behaviour learns about a collision that begins or ends.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  RigidBody* rigidBody = nullptr;  // the other collider's rigid body, if any
  std::vector<ContactPoint> contacts;  // empty for a collision that ends
  Vector3 relativeVelocity;        // the other's velocity minus this one's, before the step
  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace vantrel
