/*
 * Exposes the collider fields to reflection and ties each collider's lifetime to the physics
 * world. Enabling a collider registers it with the engine's Physics, and disabling or destroying
 * it takes it out again through the world pointer in its shared ColliderState. Shapes are not
 * built here: the world reads the public fields later, when it syncs.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsState.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Collider)
VANTREL_DEFINE_TYPE(BoxCollider)
VANTREL_DEFINE_TYPE(SphereCollider)
VANTREL_DEFINE_TYPE(CapsuleCollider)
VANTREL_DEFINE_TYPE(MeshCollider)

void Collider::reflect(TypeBuilder<Collider>& t) {
  t.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
  t.readOnly<RigidBody*>("attachedRigidBody", [](const Collider& c) { return c.attachedRigidBody(); });
}
void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) { t.field("size", &BoxCollider::size); }
void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) { t.field("radius", &SphereCollider::radius); }
void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
  t.field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}
void MeshCollider::reflect(TypeBuilder<MeshCollider>& t) {
  t.field("vertices", &MeshCollider::vertices)
      .field("triangles", &MeshCollider::triangles)
      .field("convex", &MeshCollider::convex);
}

Collider::Collider() : state_(std::make_unique<ColliderState>()) {}

Collider::~Collider() {
  // The world keeps raw pointers to its colliders, so one still registered must leave before its
  // memory goes.
  if (state_->world) state_->world->removeCollider(*this);
}

void Collider::onEnable() { Physics::of(engine()).addCollider(*this); }

void Collider::onDisable() {
  if (state_->world) state_->world->removeCollider(*this);
}

RigidBody* Collider::attachedRigidBody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components()) {
      const Component& comp = *c;
      if (typeid(comp) == typeid(RigidBody)) {  // a final type: the exact type test is the cast
        auto* b = static_cast<RigidBody*>(c.get());
        // A disabled body does not end the search; the walk goes on to the next ancestor.
        if (b->isActiveAndEnabled()) return b;
      }
    }
  return nullptr;
}

Bounds Collider::bounds() const {
  if (state_->world)
    if (auto b = state_->world->colliderBounds(*this)) return *b;
  // Without a world or a built shape the result is a zero-size box at the transformed centre.
  return Bounds{transform().transformPoint(center), Vector3::zero()};
}

void MeshCollider::setBoxes(const std::vector<std::pair<Vector3, Vector3>>& boxes) {
  vertices.clear();
  triangles.clear();
  // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z; two triangles per face.
  static const int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (auto& [c, size] : boxes) {
    int base = static_cast<int>(vertices.size());
    Vector3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i)
      vertices.push_back({c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)});
    // Each quad becomes triangles (0,1,2) and (0,2,3) of its corners: for the second box, base 8,
    // the first face gives 8,10,11 and 8,11,9.
    for (auto& f : kFaces)
      for (int tri : {0, 2}) {
        triangles.push_back(base + f[0]);
        triangles.push_back(base + f[tri == 0 ? 1 : 2]);
        triangles.push_back(base + f[tri == 0 ? 2 : 3]);
      }
  }
}

}  // namespace vantrel
