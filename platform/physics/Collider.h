#pragma once
#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace vantrel {

struct ColliderState;
class Physics;

// A shape that takes part in physics: solid, or a trigger that only reports overlaps.
// A collider on an object with a RigidBody (or below one) moves with that body; any other
// collider is static and follows its transform when something writes it. Shape fields may
// be changed at any time; the change is seen by the next physics step.
class Collider : public Behaviour {
  VANTREL_TYPE(Collider, Behaviour)
 public:
  enum class Shape { Box, Sphere, Capsule, Mesh };

  Collider();
  ~Collider() override;

  bool isTrigger = false;
  Vector3 center;  // in the object's local space

  virtual Shape shape() const = 0;
  // The enabled RigidBody on this object or the nearest ancestor that has one.
  RigidBody* attachedRigidBody() const;
  // World-space box around the collider as the last physics update placed it (from the
  // transform when it has not been placed yet).
  Bounds bounds() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics;
  std::unique_ptr<ColliderState> state_;
};

class BoxCollider final : public Collider {
  VANTREL_TYPE(BoxCollider, Collider)
 public:
  Vector3 size = Vector3::one();
  Shape shape() const override { return Shape::Box; }
};

class SphereCollider final : public Collider {
  VANTREL_TYPE(SphereCollider, Collider)
 public:
  float radius = 0.5f;
  Shape shape() const override { return Shape::Sphere; }
};

// A capsule along one local axis: direction 0 = X, 1 = Y, 2 = Z; height end to end.
class CapsuleCollider final : public Collider {
  VANTREL_TYPE(CapsuleCollider, Collider)
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  Shape shape() const override { return Shape::Capsule; }
};

// A triangle mesh in the object's local space: `triangles` holds three vertex indices per
// triangle. On a moving body (or with `convex`) the convex hull of the vertices is used.
class MeshCollider final : public Collider {
  VANTREL_TYPE(MeshCollider, Collider)
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  bool convex = false;
  Shape shape() const override { return Shape::Mesh; }
  // Fills the mesh with axis-aligned boxes given as (centre, size) pairs.
  void setBoxes(const std::vector<std::pair<Vector3, Vector3>>& boxes);
};

}  // namespace vantrel
