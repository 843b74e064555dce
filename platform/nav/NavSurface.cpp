#include "platform/nav/NavSurface.h"

#include "platform/content/SceneManager.h"
#include "platform/services/AppServices.h"
#include "platform/nav/NavMeshCache.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(NavSurface)

void NavSurface::reflect(TypeBuilder<NavSurface>& t) {
  t.field("agentRadius", &NavSurface::agentRadius);
  t.field("agentHeight", &NavSurface::agentHeight);
  t.field("maxSlope", &NavSurface::maxSlope);
  t.field("stepHeight", &NavSurface::stepHeight);
  t.field("voxelSize", &NavSurface::voxelSize);
  t.readOnly<bool>("baked", [](const NavSurface& s) { return s.data() != nullptr; });
  t.readOnly<int>("polygonCount", [](const NavSurface& s) { return s.data() ? s.data()->polygonCount() : 0; });
  t.op("BuildNavMesh", &NavSurface::BuildNavMesh);
  t.op("RemoveData", &NavSurface::RemoveData);
}

namespace {
// Whether a rigid body (enabled or about to be) moves the collider: such colliders belong
// to things that walk or drive about and stay out of the bake.
bool onRigidBody(const Collider& c) {
  // A disabled body does not end the walk, so an enabled one further up still counts.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto* b = t->gameObject().getComponent<RigidBody>(); b && b->enabled()) return true;
  return false;
}

// Solid, static colliders add their shape; the "Camera Only" solids are for the cameras alone.
void addCollider(const Collider& c, NavGeometry& out) {
  if (!c.enabled() || c.isTrigger || onRigidBody(c)) return;
  if (c.gameObject().layer() == layers::kCameraOnly) return;
  const Transform& t = c.transform();
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    out.addBox(t, c.center, box->size);
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    out.addCapsule(t, c.center, sphere->radius, 0, 1);
  } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    out.addCapsule(t, c.center, capsule->radius, capsule->height, capsule->direction);
  } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
    out.addMesh(t, mesh->vertices, mesh->triangles);
  }
}

void collect(const GameObject& go, NavGeometry& out) {
  // Returning here also leaves out everything below an inactive object.
  if (!go.activeInHierarchy()) return;
  for (auto& c : go.components()) {
    if (auto* collider = dynamic_cast<const Collider*>(c.get())) addCollider(*collider, out);
    auto* source = dynamic_cast<const NavGeometrySource*>(c.get());
    if (!source) continue;
    // enabled() belongs to Behaviour, so isBehaviour() has to be asked before the cast.
    if (c->isBehaviour() && !static_cast<const Behaviour*>(c.get())->enabled()) continue;
    source->collectNavGeometry(out);
  }
  for (Transform* child : go.transform().children()) collect(child->gameObject(), out);
}
}  // namespace

NavGeometry NavSurface::walkableGeometry() const {
  NavGeometry geometry;
  collect(gameObject(), geometry);
  return geometry;
}

NavBakeSettings NavSurface::bakeSettings() const {
  return {agentRadius, agentHeight, maxSlope, stepHeight, voxelSize};
}

void NavSurface::BuildNavMesh() {
  const NavGeometry geometry = walkableGeometry();
  const NavBakeSettings settings = bakeSettings();
  std::string why;
  // Baked once per walkable geometry: later loads of the scene read the mesh back from the
  // data directory's cache. The bundle's "navcache" folder holds the bakes shipped with the
  // content, used while the content is the one they were made from.
  const std::filesystem::path& dataDir = engine().app().dataDir();
  if (dataDir.empty()) {
    data_ = NavMeshData::bake(geometry, settings, &why);
  } else {
    const NavMeshCache cache(dataDir / "navcache", &engine().log(), engine().scenes().bundleDir() / "navcache");
    data_ = cache.bake(geometry, settings, &why, &fromCache_);
  }
  ++bakes_;
  if (!data_) engine().log().error("NavSurface '" + name() + "': no navigation mesh: " + why);
}

void NavSurface::RemoveData() {
  data_.reset();
  ++bakes_;
}

}  // namespace vantrel
