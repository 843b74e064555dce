#pragma once
// A small site for the character tests: 40 x 40 m of ground with its top at y = 0 and a
// wall across the middle (x from -10 to 10 at z = 0), baked into a navigation mesh, with the
// player (tag "Player") south of the wall and a target north of it.
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"
#include "support/EngineTestSupport.h"

namespace vantrel::characters_test {

inline GameObject* addBox(Engine& e, GameObject* parent, const char* name, Vector3 center, Vector3 size) {
  GameObject* go = e.createObject(name);
  if (parent) go->transform().setParent(&parent->transform(), false);
  go->transform().setPosition(center);
  go->addComponent<BoxCollider>()->size = size;
  return go;
}

struct GuidanceSite {
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  GameObject* site = engine.createObject("Site");
  GameObject* player = nullptr;
  GameObject* target = nullptr;

  GuidanceSite() {
    addBox(engine, site, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    addBox(engine, site, "Wall", {0, 1, 0}, {20, 2, 1});
    site->addComponent<NavSurface>();  // bakes on its creation call
    player = engine.createObject("Player");
    player->setTag("Player");
    player->transform().setPosition({0, 0, -5});
    target = engine.createObject("Target");
    target->transform().setPosition({0, 0, 5});
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
  }
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace vantrel::characters_test
