#pragma once
// A walkable test site for the navigation tests: a flat 40 x 40 m ground with its top at
// y = 0, a wall across the middle (x from -10 to 10 at z = 0) and a closed pen around
// (15, 0, 15) whose inside cannot be reached from outside.
#include <vector>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavSurface.h"
#include "platform/runtime/Engine.h"
#include "support/EngineTestSupport.h"

namespace vantrel::nav_test {

// A box-shaped piece of walkable or blocking geometry, centred on its object.
class NavBlock : public Behaviour, public NavGeometrySource {
 public:
  Vector3 size = Vector3::one();
  void collectNavGeometry(NavGeometry& out) const override { out.addBox(transform(), Vector3::zero(), size); }
};

inline GameObject* addBlock(Engine& e, GameObject* parent, const char* name, Vector3 center, Vector3 size) {
  GameObject* go = e.createObject(name);
  go->transform().setParent(&parent->transform(), false);
  go->transform().setPosition(center);
  go->addComponent<NavBlock>()->size = size;
  return go;
}

struct NavSite {
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  GameObject* site = engine.createObject("Site");
  NavSurface* surface = nullptr;

  NavSite() {
    addBlock(engine, site, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    addBlock(engine, site, "Wall", {0, 1, 0}, {20, 2, 1});
    // The pen: a 6 x 6 m yard closed on all four sides.
    addBlock(engine, site, "Pen N", {15, 1, 18.5f}, {7.5f, 2, 0.5f});
    addBlock(engine, site, "Pen S", {15, 1, 11.5f}, {7.5f, 2, 0.5f});
    addBlock(engine, site, "Pen E", {18.5f, 1, 15}, {0.5f, 2, 7.5f});
    addBlock(engine, site, "Pen W", {11.5f, 1, 15}, {0.5f, 2, 7.5f});
    surface = site->addComponent<NavSurface>();  // bakes on its creation call
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
  }
};

// True when the segment a-b passes through the wall's footprint (grown by `margin`).
inline bool crossesWall(Vector3 a, Vector3 b, float margin) {
  if ((a.z < 0) == (b.z < 0) || a.z == b.z) return false;
  float t = a.z / (a.z - b.z);
  float x = a.x + (b.x - a.x) * t;
  return std::fabs(x) < 10 + margin;
}

inline float pathLength(const std::vector<Vector3>& corners) {
  float sum = 0;
  for (size_t i = 1; i < corners.size(); ++i) sum += Vector3::distance(corners[i - 1], corners[i]);
  return sum;
}

}  // namespace vantrel::nav_test
