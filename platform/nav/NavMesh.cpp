/*
 * Answers path and nearest-point queries by scanning the engine's NavSurfaces afresh on each call;
 * a path stays on one surface, while point sampling compares them all.
 */
#include "platform/nav/NavMesh.h"

#include <algorithm>

#include "platform/nav/NavSurface.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

NavSurface* NavMesh::surfaceAt(Engine& engine, Vector3 point) {
  for (NavSurface* s : engine.findObjectsOfType<NavSurface>()) {
    const NavMeshData* d = s->data();
    if (!d) continue;
    Vector3 e = d->searchExtents();
    NavMeshHit hit;
    // Accepts all areas, so a caller's areaMask has no say in which surface is picked.
    if (d->samplePosition(point, std::max(e.x, e.y), kNavAllAreas, hit)) return s;
  }
  return nullptr;
}

bool NavMesh::calculatePath(Engine& engine, Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) {
  path.clear();
  // Only `from` picks the surface; if the route fails there, no other is tried.
  NavSurface* s = surfaceAt(engine, from);
  return s && s->data()->calculatePath(from, to, areaMask, path);
}

bool NavMesh::samplePosition(Engine& engine, Vector3 source, float maxDistance, int areaMask, NavMeshHit& hit) {
  hit = NavMeshHit{};
  bool found = false;
  for (NavSurface* s : engine.findObjectsOfType<NavSurface>()) {
    NavMeshHit h;
    // On equal distances the earlier surface wins: 2, 0.5, 0.5 gives the second one's hit.
    if (s->data() && s->data()->samplePosition(source, maxDistance, areaMask, h) && (!found || h.distance < hit.distance)) {
      hit = h;
      found = true;
    }
  }
  return found;
}

}  // namespace vantrel
