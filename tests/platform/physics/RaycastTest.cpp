#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace vantrel::testing {
namespace {

class RaycastTest : public PhysicsFixture {
 protected:
  // Along +Z from the origin: a box on "Ignore Raycast" at z=1, a trigger at z=3, a box
  // on layer 8 at z=6, a plain box at z=9; each one metre deep.
  void SetUp() override {
    box("IgnoredLayer", {0, 0, 1}, Vector3::one(), layers::kIgnoreRaycast);
    box("Trigger", {0, 0, 3}, Vector3::one(), 0, true);
    box("Layer8", {0, 0, 6}, Vector3::one(), 8);
    box("Plain", {0, 0, 9}, Vector3::one());
  }
};

TEST_F(RaycastTest, LayerMaskAndTriggersChooseTheClosestHit) {
  struct Case {
    const char* what;
    int mask;
    bool triggers;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {"default mask skips Ignore Raycast", layers::kDefaultRaycastLayers, true, 100, "Trigger", 2.5f},
      {"all layers", layers::kAllLayers, true, 100, "IgnoredLayer", 0.5f},
      {"triggers ignored", layers::kDefaultRaycastLayers, false, 100, "Layer8", 5.5f},
      {"layer 8 masked out", ~layers::mask(8) & layers::kDefaultRaycastLayers, false, 100, "Plain", 8.5f},
      {"only layer 8", layers::mask(8), true, 100, "Layer8", 5.5f},
      {"only layer 8, too short", layers::mask(8), true, 5.4f, nullptr, 0},
      {"empty mask", 0, true, 100, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto hit = physics().raycast(Vector3::zero(), Vector3::forward(), c.maxDistance, c.mask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_TRUE(approx(hit->point, {0, 0, c.distance}, 1e-3f));
    EXPECT_TRUE(approx(hit->normal, Vector3::back(), 1e-3f));
  }
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
  auto hits = physics().raycastAll(Vector3::zero(), Vector3::forward(), 100, layers::kAllLayers, false);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.collider->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"IgnoredLayer", "Layer8", "Plain"}));
}

TEST_F(RaycastTest, EachColliderOfABodyKeepsItsOwnLayer) {
  // A body whose two child colliders sit on different layers: the mask picks the part.
  GameObject* car = object("Car", {5, 0, 0});
  car->addComponent<RigidBody>()->useGravity = false;
  GameObject* front = box("Front", {5, 0, 2}, Vector3::one(), 0);
  GameObject* rear = box("Rear", {5, 0, 4}, Vector3::one(), 9);
  front->transform().setParent(&car->transform());
  rear->transform().setParent(&car->transform());
  auto hit = physics().raycast({5, 0, 0}, Vector3::forward(), 100, layers::mask(9));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name(), "Rear");
  EXPECT_EQ(hit->rigidBody(), car->getComponent<RigidBody>());
  EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
}

TEST_F(RaycastTest, QueriesSeeTransformWritesOfThePreviousFrameAndDisabledCollidersVanish) {
  const int mask = layers::mask(0);
  auto hit = physics().raycast(Vector3::zero(), Vector3::forward(), 100, mask, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name(), "Plain");
  engine.find("Plain")->transform().setPosition({0, 0, 20});
  engine.frame(0.01f);  // a frame without a physics step
  hit = physics().raycast(Vector3::zero(), Vector3::forward(), 100, mask, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 19.5f, 1e-3f);
  engine.find("Plain")->getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_FALSE(physics().raycast(Vector3::zero(), Vector3::forward(), 100, mask, false).has_value());
}

TEST_F(RaycastTest, OverlapSphereFindsTouchingColliders) {
  auto found = physics().overlapSphere({0, 0, 4.5f}, 2.0f, layers::kAllLayers, true);
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Trigger", "Layer8"}));
  EXPECT_TRUE(physics().overlapSphere({0, 0, 4.5f}, 2.0f, layers::kAllLayers, false).size() == 1);
}

}  // namespace
}  // namespace vantrel::testing
