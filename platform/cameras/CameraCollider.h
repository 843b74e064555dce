#pragma once
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/reflect/TypeMacros.h"

namespace vantrel {

class Engine;
class Transform;

// Keeps a virtual camera clear of geometry between it and its target. Each update it casts
// rays from the pivot (the target raised by pivotHeight) towards the position the camera
// wants: one along the view ray and four beside it, cameraRadius apart, so that the edges of
// the picture stay out of a wall too. When a solid collider on a layer of collideAgainst lies
// in the way, the camera comes in along the ray to cameraRadius in front of it, but never
// nearer than minimumDistance; when the way clears it eases back out. The target's own
// colliders (everything under the object whose rigid body carries the target, or under the
// target itself) and trigger volumes never count.
struct CameraCollider {
  VANTREL_RECORD(CameraCollider)
  bool enabled = true;
  // Layer mask of what blocks the view: what a default ray hits, and the "Camera Only" solids.
  int collideAgainst = layers::kDefaultRaycastLayers | layers::mask(layers::kCameraOnly);
  float minimumDistance = 1.0f;  // metres from the pivot the camera never comes closer than
  float cameraRadius = 0.3f;     // metres kept clear round the camera
  float pivotHeight = 1.0f;      // metres above the target the rays start from
  float pullInTime = 0;          // seconds to come in when blocked (0: at once)
  float easeOutTime = 0.6f;      // seconds to ease back out once the way is clear

  // The position the camera takes this step instead of `wanted`. `target` is the point it
  // circles or chases and `own` the transform whose colliders are the target's own.
  Vector3 resolve(Engine& engine, Vector3 target, Vector3 wanted, const Transform* own, float dt);
  // Forgets the eased distance: the next resolve starts at the clear distance at once.
  void reset() {
    distance_ = -1;
    pulledIn_ = 0;
  }
  // The distance from the pivot the camera has now (negative before the first resolve).
  float distance() const { return distance_; }
  // How far in it has come: 0 where it wants to be, 1 at the pivot.
  float pulledIn() const { return pulledIn_; }

 private:
  float clearDistance(Engine& engine, Vector3 pivot, Vector3 dir, float wanted, const Transform* own) const;
  float distance_ = -1;
  float pulledIn_ = 0;
};

}  // namespace vantrel
