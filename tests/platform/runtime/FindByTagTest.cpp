// Look-ups by tag answer from the engine's tag index: the same objects, in the same load
// order, as a walk of every object would, through the changes a game makes (tags given,
// changed and cleared, re-parenting, sibling moves, deactivation, copies, destruction,
// objects kept across scene loads, and more tagged objects than the index orders by keys).
#include <gtest/gtest.h>

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Instantiate.h"
#include "platform/scene/Transform.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

class FindByTagTest : public ::testing::Test {
 protected:
  void SetUp() override { registerTypes<GameObject, Component, Behaviour, Transform>(); }

  // What a walk of every object finds, in load order.
  std::vector<GameObject*> walked(std::string_view tag, bool includeInactive) const {
    std::vector<GameObject*> out;
    engine.forEachObject(includeInactive, [&](GameObject& go) {
      if (go.compareTag(tag)) out.push_back(&go);
      return true;
    });
    return out;
  }
  void expectSameAsWalk(const std::string& step) {
    SCOPED_TRACE(step);
    for (const char* tag : {"Player", "Enemy", "Untagged", "Nobody"})
      for (bool inactive : {false, true}) {
        SCOPED_TRACE(std::string(tag) + (inactive ? " with inactive" : ""));
        auto all = walked(tag, inactive);
        EXPECT_EQ(engine.findAllWithTag(tag, inactive), all);
        EXPECT_EQ(engine.findWithTag(tag, inactive), all.empty() ? nullptr : all.front());
      }
  }
  GameObject* tagged(const std::string& name, const std::string& tag, GameObject* parent = nullptr) {
    GameObject* go = engine.createObject(name);
    if (parent) go->transform().setParent(&parent->transform());
    go->setTag(tag);
    return go;
  }

  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
};

TEST_F(FindByTagTest, ResultsKeepTheWalksLoadOrderThroughTagAndTreeChanges) {
  GameObject* a = engine.createObject("A");
  GameObject* b = tagged("B", "Enemy");
  GameObject* a2 = tagged("A2", "Player", a);  // tagged before its earlier sibling
  GameObject* a1 = tagged("A1", "Enemy", a);
  a1->transform().setSiblingIndex(0);
  GameObject* c = tagged("C", "Player");
  a->setTag("Player");  // a parent tagged after its children comes before them
  expectSameAsWalk("built");

  c->transform().setParent(&a1->transform());
  a2->transform().setSiblingIndex(0);
  expectSameAsWalk("re-parented and moved");

  a->setActive(false);
  expectSameAsWalk("tree deactivated");
  a->setActive(true);

  a2->setTag("Enemy");
  b->setTag("Untagged");
  c->setTag("Player");  // the same tag again
  expectSameAsWalk("tags changed");

  GameObject* copy = instantiate(*a1, nullptr);  // a tagged copy with a tagged child
  expectSameAsWalk("copied");

  engine.dontDestroyOnLoad(copy);
  expectSameAsWalk("copy kept across loads");

  engine.lifecycle().destroyNow(*a1);
  expectSameAsWalk("tagged subtree destroyed");

  // More tagged objects than are ordered by their places, added in reverse.
  GameObject* many = engine.createObject("Many");
  std::vector<GameObject*> kids;
  for (int i = 0; i < 40; ++i) {
    kids.push_back(engine.createObject("K" + std::to_string(i)));
    kids.back()->transform().setParent(&many->transform());
  }
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) (*it)->setTag("Enemy");
  expectSameAsWalk("many tagged");
  for (size_t i = 0; i < kids.size(); i += 2) kids[i]->setActive(false);
  expectSameAsWalk("many tagged, half hidden");
}

}  // namespace
}  // namespace vantrel
