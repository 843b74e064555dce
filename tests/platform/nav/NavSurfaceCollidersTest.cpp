#include <gtest/gtest.h>

#include "platform/content/SceneManager.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavTestSite.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace vantrel {
namespace {

// A site built of physics colliders: a box floor, a round rock in the way, a capsule post,
// a trigger volume and a crate on a rigid body.
struct ColliderSite {
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  GameObject* site = engine.createObject("Site");

  template <class C>
  C* add(const char* name, Vector3 at) {
    GameObject* go = engine.createObject(name);
    go->transform().setParent(&site->transform(), false);
    go->transform().setPosition(at);
    return go->addComponent<C>();
  }
  ColliderSite() {
    add<BoxCollider>("Floor", {0, -0.5f, 0})->size = {30, 1, 30};
    add<SphereCollider>("Rock", {0, 0, 0})->radius = 3;
    auto* post = add<CapsuleCollider>("Post", {8, 1, 0});
    post->radius = 1;
    post->height = 4;
    auto* gate = add<BoxCollider>("Gate", {0, 1, 5});  // a trigger across the way
    gate->size = {30, 2, 0.5f};
    gate->isTrigger = true;
    auto* crate = add<BoxCollider>("Crate", {-8, 1, 0});
    crate->size = {2, 2, 2};
    crate->gameObject().addComponent<RigidBody>();
  }
};

TEST(NavSurfaceCollidersTest, SolidStaticCollidersShapeTheMeshAndTriggersAndBodiesDoNot) {
  ColliderSite s;
  auto* surface = s.site->addComponent<NavSurface>();
  ASSERT_NE(surface->data(), nullptr) << testing::errors(s.engine).front();

  NavMeshPath path;
  ASSERT_TRUE(NavMesh::calculatePath(s.engine, {0, 0, -8}, {0, 0, 8}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);  // round the rock, through the trigger
  for (size_t i = 1; i < path.corners.size(); ++i) {
    // No segment comes within the rock's radius of its centre.
    Vector3 a = path.corners[i - 1], b = path.corners[i];
    Vector3 ab{b.x - a.x, 0, b.z - a.z};
    float t = ab.sqrMagnitude() > 0 ? mathf::clamp01(-(a.x * ab.x + a.z * ab.z) / ab.sqrMagnitude()) : 0;
    Vector3 closest = a + ab * t;
    EXPECT_GT(std::hypot(closest.x, closest.z), 3.0f) << "segment " << i;
  }

  NavMeshHit hit;
  // The post stands in the mesh; the crate on its body does not.
  ASSERT_TRUE(NavMesh::samplePosition(s.engine, {8, 0, 0}, 3, NavMesh::AllAreas, hit));
  EXPECT_GT(std::hypot(hit.position.x - 8, hit.position.z), 1.2f);
  ASSERT_TRUE(NavMesh::samplePosition(s.engine, {-8, 0, 0}, 0.5f, NavMesh::AllAreas, hit));
  EXPECT_NEAR(hit.position.y, 0, 0.2f);
}

TEST(NavSurfaceCollidersTest, ASceneFileSurfaceBakesWhenTheSceneLoads) {
  ColliderSite s;  // only for its engine and folder
  testing::writeFile(s.dir.path / "content" / "missions" / "Yard.json", R"({
    "objects": [
      {"name": "Yard", "components": [{"type": "NavSurface", "agentRadius": 0.4}],
       "children": [{"name": "Floor", "position": [0, -0.5, 0],
                     "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]}]},
      {"name": "Walker", "position": [-5, 0, -5],
       "components": [{"type": "NavAgent", "stoppingDistance": 0.5}]}
    ]
  })");
  std::string why;
  ASSERT_TRUE(s.engine.scenes().loadSceneNow("Yard", LoadMode::Single, &why)) << why;
  GameObject* walker = s.engine.find("Walker");
  ASSERT_NE(walker, nullptr);
  auto* agent = walker->getComponent<NavAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->setDestination({5, 0, 5}));
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
  EXPECT_NEAR(agent->remainingDistance(), std::sqrt(200.0f), 0.3f);
}

}  // namespace
}  // namespace vantrel
