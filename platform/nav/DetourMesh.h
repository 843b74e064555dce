#pragma once
// The Detour objects behind a NavMeshData; only platform/nav/*.cpp include this.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/math/Vector3.h"

namespace vantrel {

struct DetourMesh {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  ~DetourMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

// Detour keeps points as float[3] in the same axes as ours.
struct DtPoint {
  float v[3];
  explicit DtPoint(Vector3 p) : v{p.x, p.y, p.z} {}
  operator const float*() const { return v; }
};
inline Vector3 fromDt(const float* p) { return {p[0], p[1], p[2]}; }

// A query filter that passes the polygons whose area bit is in the mask.
inline dtQueryFilter areaFilter(int areaMask) {
  dtQueryFilter f;
  f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  f.setExcludeFlags(0);
  return f;
}

}  // namespace vantrel
