// World poses are cached per transform and cleared on the subtree by any change. The cached
// pose must be the very value that walking up the hierarchy on every read gave, to the bit,
// after every kind of change: replays and pictures depend on it.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/components/ComponentTestEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {
namespace {

using components_test::QuietEngine;

// The world pose as the uncached code worked it out: the parent's transformPoint, rotation
// and scale, walking up on every read.
Vector3 walkScale(const Transform& t) {
  return t.parent() ? Vector3::scale(walkScale(*t.parent()), t.localScale()) : t.localScale();
}
Quaternion walkRotation(const Transform& t) {
  return t.parent() ? walkRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
Vector3 walkPosition(const Transform& t) {
  if (!t.parent()) return t.localPosition();
  const Transform& p = *t.parent();
  return walkPosition(p) + walkRotation(p) * Vector3::scale(walkScale(p), t.localPosition());
}

template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void expectWalkPose(const std::vector<GameObject*>& objects, int step) {
  for (GameObject* go : objects) {
    const Transform& t = go->transform();
    EXPECT_TRUE(sameBits(t.position(), walkPosition(t))) << go->name() << " after step " << step;
    EXPECT_TRUE(sameBits(t.rotation(), walkRotation(t))) << go->name() << " after step " << step;
    EXPECT_TRUE(sameBits(t.lossyScale(), walkScale(t))) << go->name() << " after step " << step;
  }
}

// Random changes of every kind, at every level of a small forest; after each change every
// pose (read in a random order, so that some reads find stale ancestors) matches the walk.
TEST(TransformPoseTest, CachedPosesMatchTheWalkAfterEveryKindOfChange) {
  QuietEngine q;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 12; ++i) {
    GameObject* go = q.engine.createObject("T" + std::to_string(i));
    if (i > 0) go->transform().setParent(&objects[static_cast<size_t>((i - 1) / 2)]->transform(), false);
    objects.push_back(go);
  }
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-3, 3);
  auto vec = [&] { return Vector3(u(rng), u(rng), u(rng)); };
  auto pick = [&] { return &objects[rng() % objects.size()]->transform(); };
  for (int step = 0; step < 400; ++step) {
    Transform* t = pick();
    switch (rng() % 12) {
      case 0: t->setLocalPosition(vec()); break;
      case 1: t->setLocalEulerAngles(vec() * 60); break;
      case 2: t->setLocalScale(Vector3(1, 1, 1) + vec() * 0.2f); break;
      case 3: t->setPosition(vec()); break;
      case 4: t->setRotation(Quaternion::euler(vec() * 60)); break;
      case 5: t->setPositionAndRotation(vec(), Quaternion::euler(vec() * 60)); break;
      case 6: t->translate(vec(), rng() % 2 == 0); break;
      case 7: t->rotate(vec() * 30, rng() % 2 == 0); break;
      case 8: t->rotateAround(vec(), Vector3(0, 1, 0), u(rng) * 30); break;
      case 9: t->lookAt(vec() * 10); break;
      case 10: t->setParent(rng() % 4 == 0 ? nullptr : pick(), rng() % 2 == 0); break;  // refuses cycles itself
      case 11: t->setLocalRotation(Quaternion::euler(vec() * 60)); break;
    }
    std::vector<GameObject*> order = objects;
    std::shuffle(order.begin(), order.end(), rng);
    expectWalkPose(order, step);
    if (::testing::Test::HasFailure()) return;
  }
}

// A long chain: a change at the top reaches the bottom, and neither a change nor a read
// recurses through the depth.
TEST(TransformPoseTest, DeepChainsFollowChangesAtTheTop) {
  QuietEngine q;
  std::vector<GameObject*> chain;
  for (int i = 0; i < 10000; ++i) {
    GameObject* go = q.engine.createObject("C");
    if (!chain.empty()) go->transform().setParent(&chain.back()->transform(), false);
    go->transform().setLocalPosition({0, 1, 0});
    chain.push_back(go);
  }
  Transform& leaf = chain.back()->transform();
  EXPECT_FLOAT_EQ(leaf.position().y, 10000);
  uint32_t before = leaf.version();
  chain.front()->transform().setLocalPosition({5, 0, 0});
  EXPECT_GT(leaf.version(), before);
  EXPECT_FLOAT_EQ(leaf.position().x, 5);
  EXPECT_FLOAT_EQ(leaf.position().y, 9999);
  chain[5000]->transform().setLocalEulerAngles({0, 0, 90});  // the lower half now points along -x
  EXPECT_NEAR(leaf.position().x, 5 - 4999, 0.1);
  EXPECT_NEAR(leaf.position().y, 5000, 0.1);
}

}  // namespace
}  // namespace vantrel
