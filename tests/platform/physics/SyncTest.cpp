// What the pass that brings scene changes into the simulation must pick up: pose writes
// anywhere above a collider, colliders that come back, and field writes, whether the next
// query or the next step is the first to look.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "PhysicsFixture.h"

namespace vantrel::testing {
namespace {

// A 1 m box on "Child", one metre along x under "Parent" at the origin, and "Body", a
// kinematic 1 m box at z = 10, in an engine of their own, one physics step in.
struct SyncScene {
  SyncScene() {
    GameObject* parent = engine.createObject("Parent");
    GameObject* child = engine.createObject("Child");
    child->addComponent<BoxCollider>();
    child->transform().setParent(&parent->transform(), false);
    child->transform().setLocalPosition({1, 0, 0});
    GameObject* body = engine.createObject("Body");
    body->transform().setPosition({0, 0, 10});
    body->addComponent<BoxCollider>();
    body->addComponent<RigidBody>()->isKinematic = true;
    engine.frame(0.02f);
  }
  // The object a ray straight down from (x, 10, z) meets first, or "" (triggers count
  // only when asked for).
  std::string hitAt(float x, float z, bool triggers = true) {
    auto hit = Physics::of(engine).raycast({x, 10, z}, Vector3::down(), 20, layers::kAllLayers, triggers);
    return hit ? hit->collider->gameObject().name() : "";
  }
  Transform& at(const char* name) { return engine.find(name, true)->transform(); }
  BoxCollider& boxOf(const char* name) { return *engine.find(name, true)->getComponent<BoxCollider>(); }

  Engine engine{EngineConfig{std::filesystem::temp_directory_path() / "vantrel-physics-tests", {}, "missions", false}};
};

TEST(PhysicsSyncTest, PoseActivationAndFieldChangesReachQueriesAndSteps) {
  struct Case {
    const char* what;
    std::function<void(SyncScene&)> change;
    float x, z;       // where the ray looks afterwards
    const char* hit;  // what it must meet there
    std::optional<std::pair<float, float>> gone;  // where the change left nothing behind
  };
  const Case cases[] = {
      {"a moved child of a moved parent",
       [](SyncScene& t) {
         t.at("Parent").setPosition({5, 0, 0});
         t.at("Child").setLocalPosition({2, 0, 0});
       },
       7, 0, "Child", {{1, 0}}},
      {"a turned parent swings its child",
       [](SyncScene& t) { t.at("Parent").setEulerAngles({0, 90, 0}); }, 0, -1, "Child", {{1, 0}}},
      {"a scaled parent stretches its child's box",
       [](SyncScene& t) { t.at("Parent").setLocalScale({4, 1, 1}); }, 5.5f, 0, "Child", {{1, 0}}},
      {"a collider moved while disabled, then enabled again",
       [](SyncScene& t) {
         t.boxOf("Child").setEnabled(false);
         t.at("Child").setLocalPosition({-3, 0, 0});
         t.boxOf("Child").setEnabled(true);
       },
       -3, 0, "Child", {{1, 0}}},
      {"an object deactivated and moved, then active again",
       [](SyncScene& t) {
         t.engine.find("Parent", true)->setActive(false);
         t.at("Parent").setPosition({0, 0, -4});
         t.engine.find("Parent", true)->setActive(true);
       },
       1, -4, "Child", {{1, 0}}},
      {"a larger box", [](SyncScene& t) { t.boxOf("Child").size = {5, 1, 1}; }, 3, 0, "Child", {}},
      {"a moved centre", [](SyncScene& t) { t.boxOf("Child").center = {0, 0, 3}; }, 1, 3, "Child", {{1, 0}}},
      {"a kinematic body's transform write", [](SyncScene& t) { t.at("Body").setPosition({-6, 0, 10}); }, -6, 10,
       "Body", {{0, 10}}},
      {"a kinematic body's box made larger", [](SyncScene& t) { t.boxOf("Body").size = {1, 1, 7}; }, 0, 13, "Body", {}},
  };
  // The first query of a frame, a query after syncTransforms() in the frame that made the
  // change, and a physics step all see it.
  enum class Seen { NextFrameQuery, SyncTransforms, Step };
  for (Seen seen : {Seen::NextFrameQuery, Seen::SyncTransforms, Seen::Step}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(static_cast<int>(seen));
      SyncScene scene;
      ASSERT_EQ(scene.hitAt(1, 0), "Child");  // in place before the change, and synced this frame
      c.change(scene);
      Physics& physics = Physics::of(scene.engine);
      const int steps = physics.stepCount();
      if (seen == Seen::NextFrameQuery) scene.engine.frame(0.01f);
      if (seen == Seen::SyncTransforms) physics.syncTransforms();
      if (seen == Seen::Step) scene.engine.frame(0.02f);
      ASSERT_EQ(physics.stepCount(), steps + (seen == Seen::Step ? 1 : 0));
      EXPECT_EQ(scene.hitAt(c.x, c.z), c.hit);
      if (c.gone) {
        EXPECT_EQ(scene.hitAt(c.gone->first, c.gone->second), "");
      }
    }
  }
}

TEST(PhysicsSyncTest, ATriggerFlagWrittenLaterStillCountsForTheFilter) {
  SyncScene scene;
  ASSERT_EQ(scene.hitAt(1, 0, false), "Child");
  scene.boxOf("Child").isTrigger = true;
  Physics::of(scene.engine).syncTransforms();
  EXPECT_EQ(scene.hitAt(1, 0, false), "");
  EXPECT_EQ(scene.hitAt(1, 0, true), "Child");
  scene.boxOf("Child").isTrigger = false;
  scene.engine.frame(0.02f);
  EXPECT_EQ(scene.hitAt(1, 0, false), "Child");
}

}  // namespace
}  // namespace vantrel::testing
