#include "platform/nav/NavSurface.h"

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
void collect(const GameObject& go, NavGeometry& out) {
  if (!go.activeInHierarchy()) return;
  for (auto& c : go.components()) {
    auto* source = dynamic_cast<const NavGeometrySource*>(c.get());
    if (!source) continue;
    if (c->isBehaviour() && !static_cast<const Behaviour*>(c.get())->enabled()) continue;
    source->collectNavGeometry(out);
  }
  for (Transform* child : go.transform().children()) collect(child->gameObject(), out);
}
}  // namespace

void NavSurface::BuildNavMesh() {
  NavGeometry geometry;
  collect(gameObject(), geometry);
  NavBakeSettings settings{agentRadius, agentHeight, maxSlope, stepHeight, voxelSize};
  std::string why;
  data_ = NavMeshData::bake(geometry, settings, &why);
  ++bakes_;
  if (!data_) engine().log().error("NavSurface '" + name() + "': no navigation mesh: " + why);
}

void NavSurface::RemoveData() {
  data_.reset();
  ++bakes_;
}

}  // namespace vantrel
