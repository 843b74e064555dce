#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>

#include "PhysicsFixture.h"

namespace vantrel::testing {
namespace {

class RaycastTest : public PhysicsFixture {
 protected:
  // Along +Z from the origin: a box on "Ignore Raycast" at z=1, a trigger at z=3, a box
  // on layer 8 at z=6, a plain box at z=9; each one metre deep.
  void SetUp() override {
    // The position is the box's centre, so the face the ray meets lies half a metre nearer: z 0.5,
    // 2.5, 5.5 and 8.5. The distances expected below are these faces.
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
  // The trigger sits on layer 0, so a default mask lets it answer first at 2.5; the "layer 8
  // masked out" row must also turn triggers off to reach Plain. The short ray of 5.4 ends 0.1
  // before the face of Layer8 at 5.5.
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
    // ASSERT leaves the whole test on failure, so the remaining cases do not run, but the lines
    // below may then read the hit.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The ray starts at the origin along unit +Z, so the z of the point equals the distance, and
    // the face that was met looks back at the origin.
    EXPECT_TRUE(approx(hit->point, {0, 0, c.distance}, 1e-3f));
    EXPECT_TRUE(approx(hit->normal, Vector3::back(), 1e-3f));
  }
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
  // The mask lets in all layers, so it is the trigger flag that keeps "Trigger" out. The names are
  // compared in order, which makes sorting by distance part of the result.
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
  // Parenting has to keep the world position. If the old values were taken as local to the car,
  // Rear would land at x 10 and the ray at x 5 would miss it.
  front->transform().setParent(&car->transform());
  rear->transform().setParent(&car->transform());
  // Front's near face at z 1.5 comes first on this ray, so a layer taken from the body or from the
  // first collider would give the wrong answer. Rear's near face is at 4 - 0.5 = 3.5.
  auto hit = physics().raycast({5, 0, 0}, Vector3::forward(), 100, layers::mask(9));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name(), "Rear");
  EXPECT_EQ(hit->rigidBody(), car->getComponent<RigidBody>());
  EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
}

TEST_F(RaycastTest, QueriesSeeTransformWritesOfThePreviousFrameAndDisabledCollidersVanish) {
  // IgnoredLayer and Layer8 are outside this mask. The trigger is inside it, so the queries also
  // need triggers off to leave Plain as the only candidate.
  const int mask = layers::mask(0);
  auto hit = physics().raycast(Vector3::zero(), Vector3::forward(), 100, mask, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name(), "Plain");
  engine.find("Plain")->transform().setPosition({0, 0, 20});
  engine.frame(0.01f);  // a frame without a physics step
  hit = physics().raycast(Vector3::zero(), Vector3::forward(), 100, mask, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 19.5f, 1e-3f);
  // No frame runs between this and the next query, so disabling a collider must take effect at
  // once.
  engine.find("Plain")->getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_FALSE(physics().raycast(Vector3::zero(), Vector3::forward(), 100, mask, false).has_value());
}

TEST_F(RaycastTest, ShapesAndScaleGiveTheSurfaceARayMeets) {
  struct Case {
    const char* what;
    std::function<void(GameObject*)> build;
    Vector3 scale;
    float xOffset;  // where the ray comes down, from the object's centre
    float top;      // expected height of the hit
  };
  auto boxOf = [](Vector3 size) { return [size](GameObject* g) { g->addComponent<BoxCollider>()->size = size; }; };
  auto capsule = [](float r, float h, int dir, Vector3 center) {
    return [=](GameObject* g) {
      auto* c = g->addComponent<CapsuleCollider>();
      c->radius = r;
      c->height = h;
      c->direction = dir;
      c->center = center;
    };
  };
  auto mesh = [](bool onBody) {
    return [onBody](GameObject* g) {
      g->addComponent<MeshCollider>()->setBoxes({{Vector3::zero(), Vector3::one()}});
      if (onBody) g->addComponent<RigidBody>()->isKinematic = true;
    };
  };
  // The tops follow from half the scaled height: a box of 1 * 3 gives 1.5, and a mesh box of 1 * 2
  // gives 1. A capsule's height includes its caps, so height 4 reaches 2 from the centre, or 3
  // with the centre raised by 1. Lying along X, its straight part ends at 2 - 0.5 = 1.5, where the
  // top is still the full radius; 2.2 is past the tip at 2.
  const Case cases[] = {
      {"box scaled tall", boxOf({2, 1, 2}), {1, 3, 1}, 0, 1.5f},
      {"sphere takes the largest scale", [](GameObject* g) { g->addComponent<SphereCollider>(); }, {2, 1, 1}, 0, 1.0f},
      {"upright capsule", capsule(0.5f, 4, 1, {}), Vector3::one(), 0, 2.0f},
      {"capsule along X, over its side", capsule(0.5f, 4, 0, {}), Vector3::one(), 1.5f, 0.5f},
      {"capsule past its end", capsule(0.5f, 4, 0, {}), Vector3::one(), 2.2f, -100},
      {"capsule with a centre", capsule(0.5f, 4, 1, {0, 1, 0}), Vector3::one(), 0, 3.0f},
      {"static mesh of a box, scaled", mesh(false), {2, 2, 2}, 0.5f, 1.0f},
      {"mesh on a body is its hull", mesh(true), {2, 2, 2}, 0.5f, 1.0f},
  };
  float x = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = object(c.what, {x, 0, 0}, 5);
    // The scale is set before the collider exists, so a new collider must pick up the scale
    // already on its object.
    go->transform().setLocalScale(c.scale);
    c.build(go);
    auto hit = physics().raycast({x + c.xOffset, 10, 0}, Vector3::down(), 20, layers::mask(5));
    // A top of -100 marks an expected miss. The ray runs from y 10 down to -10, so no real hit can
    // be as low as -50.
    if (c.top < -50) {
      EXPECT_FALSE(hit.has_value());
    } else {
      ASSERT_TRUE(hit.has_value());
      EXPECT_NEAR(hit->point.y, c.top, 0.01f);
      EXPECT_EQ(&hit->collider->gameObject(), go);
    }
    // Earlier objects stay in the world on the same layer; ten metres between them keeps each ray
    // on its own object.
    x += 10;
  }
}

TEST_F(RaycastTest, OverlapSphereFindsTouchingColliders) {
  // The sphere covers z 2.5 to 6.5, while IgnoredLayer ends at 1.5 and Plain begins at 8.5.
  // Trigger and Layer8 are both 1 m from its centre, so distance cannot settle their order, yet
  // the comparison below depends on it.
  auto found = physics().overlapSphere({0, 0, 4.5f}, 2.0f, layers::kAllLayers, true);
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Trigger", "Layer8"}));
  EXPECT_TRUE(physics().overlapSphere({0, 0, 4.5f}, 2.0f, layers::kAllLayers, false).size() == 1);
}

// The closest hit walks the broad phase nearest box first and skips boxes beyond the best
// hit; it must still give what Bullet's full walk gives: the nearest of all hits and, among
// equal hits, the one that walk meets first (raycastAll lists the hits in that walk's order
// and sorts them stably). The yard has pairs of identical colliders in one place, so that
// many rays end on exactly equal hits, and a few bodies, whose compounds hold parts on two
// layers.
class RayWalkTest : public PhysicsFixture {
 protected:
  // The yard, its objects placed by `rng`; returns the bodies.
  std::vector<GameObject*> yard(std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-20, 20), size(0.4f, 3);
    std::vector<GameObject*> bodies;
    ground = box("Ground", {0, -0.5f, 0}, {50, 1, 50});
    for (int i = 0; i < 160; ++i) {
      const Vector3 at{pos(rng), size(rng) * 0.5f, pos(rng)};
      const float s = size(rng), yaw = pos(rng) * 9;
      const int layer = i % 4 == 0 ? 8 : 0;
      const bool trigger = i % 9 == 0;
      for (int copy = 0; copy < (i % 3 == 0 ? 2 : 1); ++copy) {
        GameObject* go = object("Static " + std::to_string(i) + (copy ? "b" : "a"), at, layer);
        go->transform().setEulerAngles({0, yaw, 0});
        Collider* c = nullptr;
        switch (i % 3) {
          case 0: c = go->addComponent<BoxCollider>(); static_cast<BoxCollider*>(c)->size = {s, s, s}; break;
          case 1: c = go->addComponent<SphereCollider>(); static_cast<SphereCollider*>(c)->radius = s * 0.5f; break;
          default: {
            auto* cap = go->addComponent<CapsuleCollider>();
            cap->radius = s * 0.25f;
            cap->height = s;
            c = cap;
          }
        }
        c->isTrigger = trigger;
      }
    }
    for (int i = 0; i < 12; ++i) {
      GameObject* body = object("Body " + std::to_string(i), {pos(rng), 1.5f, pos(rng)});
      bodies.push_back(body);
      auto* rb = body->addComponent<RigidBody>();
      rb->isKinematic = true;
      GameObject* a = box("Body part " + std::to_string(i) + "a", body->transform().position(), Vector3::one(), 0);
      GameObject* b = box("Body part " + std::to_string(i) + "b", body->transform().position() + Vector3{0, 1, 0},
                          Vector3::one(), 8);
      a->transform().setParent(&body->transform());
      b->transform().setParent(&body->transform());
    }
    steps(2);
    return bodies;
  }
  GameObject* ground = nullptr;
};

TEST_F(RayWalkTest, ClosestHitIsTheFirstOfAllHitsEvenAmongEqualOnes) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> pos(-20, 20), unit(0, 1);
  yard(rng);

  const int masks[] = {layers::kDefaultRaycastLayers, layers::mask(8), layers::kAllLayers};
  int hits = 0, ties = 0;
  for (int r = 0; r < 1500; ++r) {
    const bool down = r % 2 == 0;
    const Vector3 origin = down ? Vector3{pos(rng), 12, pos(rng)} : Vector3{-25, unit(rng) * 3, pos(rng)};
    const Vector3 dir = down ? Vector3{unit(rng) - 0.5f, -1, unit(rng) - 0.5f}
                             : Vector3{1, unit(rng) * 0.1f - 0.05f, unit(rng) - 0.5f};
    const int mask = masks[r % 3];
    const bool triggers = r % 5 < 2;
    SCOPED_TRACE("ray " + std::to_string(r));
    auto all = physics().raycastAll(origin, dir, 60, mask, triggers);
    auto hit = physics().raycast(origin, dir, 60, mask, triggers);
    ASSERT_EQ(hit.has_value(), !all.empty());
    if (!hit) continue;
    ++hits;
    if (all.size() > 1 && all[1].distance == all[0].distance && all[1].collider != all[0].collider) ++ties;
    EXPECT_EQ(hit->collider, all[0].collider) << hit->collider->gameObject().name() << " instead of "
                                              << all[0].collider->gameObject().name();
    EXPECT_EQ(hit->distance, all[0].distance);
    EXPECT_TRUE(hit->point == all[0].point);
    EXPECT_TRUE(hit->normal == all[0].normal);
  }
  EXPECT_GT(hits, 1000);
  EXPECT_GT(ties, 20);  // the equal hits really were put to the test
}

// A fan of rays (the cameras' collider casts five from the pivot) must give for each ray
// exactly the first hit of raycastAll outside the skipped transform's colliders: the same
// object, point and distance, also among equal hits, when the skipped object is the
// nearest, and when Bullet's narrow phase reports a grazing hit before the object's box.
TEST_F(RayWalkTest, EachRayOfAFanGetsTheFirstOfAllItsHitsOutsideASkippedObject) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-20, 20), unit(0, 1);
  const std::vector<GameObject*> bodies = yard(rng);
  const int masks[] = {layers::kDefaultRaycastLayers, layers::mask(8), layers::kAllLayers};
  const int bodyCount = static_cast<int>(bodies.size());
  int hits = 0, ties = 0, skipped = 0, early = 0;
  for (int f = 0; f < 800; ++f) {
    // Fans that pass through the skipped object (a body, or the ground), from outside it or
    // from within it as a camera's from within its target; some skip nothing.
    const int which = f % (bodyCount + 2);
    const Transform* skip = which < bodyCount ? &bodies[which]->transform()
                            : which == bodyCount ? &ground->transform()
                                                 : nullptr;
    const Vector3 aim = skip ? skip->position() + Vector3{unit(rng) - 0.5f, unit(rng) * 2 - 0.5f, unit(rng) - 0.5f}
                             : Vector3{pos(rng), 0, pos(rng)};
    const Vector3 origin = f % 4 == 0 ? aim : aim + Vector3{pos(rng), unit(rng) * 16 - 4, pos(rng)} * 0.25f;
    const Vector3 main = f % 4 == 0 ? Vector3{unit(rng) - 0.5f, unit(rng) - 0.3f, unit(rng) - 0.5f} : aim - origin;
    // Five rays a little apart (one of them degenerate now and then), each its own length.
    std::vector<Vector3> dirs;
    std::vector<float> lengths;
    for (int k = 0; k < 5; ++k) {
      const Vector3 spread{unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f};
      dirs.push_back(f % 50 == 0 && k == 2 ? Vector3::zero() : main.normalized() + spread * (k ? 0.2f : 0.0f));
      lengths.push_back(5 + unit(rng) * 25);
    }
    const int mask = masks[f % 3];
    const bool triggers = f % 5 < 2;
    std::vector<std::optional<RaycastHit>> fan(5);
    physics().raycastFan(origin, dirs, lengths, mask, triggers, skip, fan);
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE("fan " + std::to_string(f) + " ray " + std::to_string(k));
      auto all = physics().raycastAll(origin, dirs[k], lengths[k], mask, triggers);
      const size_t before = all.size();
      std::erase_if(all, [&](const RaycastHit& h) { return skip && h.collider->transform().isChildOf(skip); });
      if (all.size() != before) ++skipped;
      const std::optional<RaycastHit>& hit = fan[k];
      ASSERT_EQ(hit.has_value(), !all.empty());
      if (!hit) continue;
      ++hits;
      if (all.size() > 1 && all[1].distance == all[0].distance && all[1].collider != all[0].collider) ++ties;
      const std::optional<Bounds> box = physics().colliderBounds(*all[0].collider);
      if (box && (box->closestPoint(all[0].point) - all[0].point).magnitude() > 0.05f) ++early;
      EXPECT_EQ(hit->collider, all[0].collider) << hit->collider->gameObject().name() << " instead of "
                                                << all[0].collider->gameObject().name();
      EXPECT_EQ(hit->distance, all[0].distance);
      EXPECT_TRUE(hit->point == all[0].point);
      EXPECT_TRUE(hit->normal == all[0].normal);
    }
  }
  EXPECT_GT(hits, 1500);
  EXPECT_GT(skipped, 500);  // the skipped objects really stood in the way,
  EXPECT_GT(ties, 20);      // the equal hits were put to the test
  EXPECT_GT(early, 0);      // and so were hits outside their object's box
}

}  // namespace
}  // namespace vantrel::testing
