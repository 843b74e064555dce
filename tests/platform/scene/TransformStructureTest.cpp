// A transform's structure version grows when the tree below it changes shape or names, and
// stays when only poses change, so caches of searches below it can trust it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/components/ComponentTestEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {
namespace {

using components_test::QuietEngine;

// Builds Root > A > (B, C) with Other as a second root. The members are initialised in the order
// they are declared, and each child() call reads e and its parent pointer, so q and e must stay
// first and every parent must stand above its children.
struct Tree {
  QuietEngine q;
  Engine& e = q.engine;
  GameObject* root = e.createObject("Root");
  GameObject* a = child("A", root);
  GameObject* b = child("B", a);
  GameObject* c = child("C", a);
  GameObject* other = e.createObject("Other");
  GameObject* child(const char* name, GameObject* parent) {
    GameObject* go = e.createObject(name);
    go->transform().setParent(&parent->transform(), false);
    return go;
  }
};

TEST(TransformStructureTest, GrowsForTreeChangesBelowAndNotForPoses) {
  struct Case {
    const char* name;
    std::function<void(Tree&)> change;
    bool rootGrows;
  };
  // The flag speaks of Root's version alone. In the last case nothing below Root changes, yet its
  // version must still move because Root itself gets a new parent.
  const Case cases[] = {
      {"a grandchild renamed", [](Tree& t) { t.b->setName("B2"); }, true},
      {"the same name again", [](Tree& t) { t.b->setName("B"); }, false},
      {"a grandchild moved out", [](Tree& t) { t.b->transform().setParent(&t.other->transform()); }, true},
      {"an object moved in", [](Tree& t) { t.other->transform().setParent(&t.c->transform()); }, true},
      {"siblings reordered", [](Tree& t) { t.c->transform().setSiblingIndex(0); }, true},
      {"a child made a root", [](Tree& t) { t.a->transform().setParent(nullptr); }, true},
      {"a grandchild erased", [](Tree& t) { t.e.destroy(t.b); t.q.frames(1); }, true},
      {"poses and a frame",
       [](Tree& t) {
         t.b->transform().setLocalPosition({1, 2, 3});
         t.a->transform().setLocalRotation(Quaternion::euler(0, 30, 0));
         t.q.frames(1);
       },
       false},
      {"the parent of the root changed", [](Tree& t) { t.root->transform().setParent(&t.other->transform()); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh tree, since the changes rename, move or destroy objects that other
    // cases rely on.
    Tree t;
    // One frame runs before the versions are read, so anything the first frame does to them is not
    // taken for an effect of the change.
    t.q.frames(1);
    const uint32_t root = t.root->transform().structureVersion();
    const uint32_t other = t.other->transform().structureVersion();
    c.change(t);
    EXPECT_EQ(t.root->transform().structureVersion() != root, c.rootGrows);
    // Compared as std::string because == on two char pointers would compare addresses. The texts
    // must match the table entries exactly, or a renamed case loses this extra check on Other.
    if (std::string(c.name) == "a grandchild moved out" || std::string(c.name) == "an object moved in") {
      EXPECT_NE(t.other->transform().structureVersion(), other);  // both ends of a move
    }
  }
}

}  // namespace
}  // namespace vantrel
