// Look-ups by type answer from the engine's component index: the same components, in the
// same load order, as a walk of every object would, through the changes a game makes
// (components added to earlier objects, re-parenting, sibling moves, deactivation,
// destruction, objects kept across scene loads).
#include <gtest/gtest.h>

#include "platform/reflect/Reflect.h"
#include "platform/scene/Transform.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

struct Tagged {
  virtual ~Tagged() = default;
};

class Marker : public Behaviour {
  VANTREL_TYPE(Marker, Behaviour)
};
VANTREL_DEFINE_TYPE(Marker)
void Marker::reflect(TypeBuilder<Marker>&) {}

// Derives from Marker and carries an interface no reflected type has.
class SubMarker : public Marker, public Tagged {
  VANTREL_TYPE(SubMarker, Marker)
};
VANTREL_DEFINE_TYPE(SubMarker)
void SubMarker::reflect(TypeBuilder<SubMarker>&) {}

class Other : public Behaviour {
  VANTREL_TYPE(Other, Behaviour)
};
VANTREL_DEFINE_TYPE(Other)
void Other::reflect(TypeBuilder<Other>&) {}

class FindByTypeTest : public ::testing::Test {
 protected:
  void SetUp() override { registerTypes<GameObject, Component, Behaviour, Transform, Marker, SubMarker, Other>(); }

  // What a walk of every object finds, in load order.
  template <class T>
  std::vector<T*> walked(bool includeInactive) const {
    std::vector<T*> out;
    engine.forEachObject(includeInactive, [&](GameObject& go) {
      for (T* c : go.getComponents<T>()) out.push_back(c);
      return true;
    });
    return out;
  }
  std::vector<Component*> walkedByType(const TypeInfo* type, bool includeInactive) const {
    std::vector<Component*> out;
    engine.forEachObject(includeInactive, [&](GameObject& go) {
      for (auto& c : go.components())
        if (c->typeInfo()->isA(type)) out.push_back(c.get());
      return true;
    });
    return out;
  }
  void expectSameAsWalk(const std::string& step) {
    SCOPED_TRACE(step);
    for (bool inactive : {false, true}) {
      EXPECT_EQ(engine.findObjectsOfType<Marker>(inactive), walked<Marker>(inactive));
      EXPECT_EQ(engine.findObjectsOfType<Other>(inactive), walked<Other>(inactive));
      EXPECT_EQ(engine.findObjectsOfType<Tagged>(inactive), walked<Tagged>(inactive));
      EXPECT_EQ(engine.findObjectsOfType<Behaviour>(inactive), walked<Behaviour>(inactive));
      EXPECT_EQ(engine.findObjectsOfType(typeOf<Marker>(), inactive), walkedByType(typeOf<Marker>(), inactive));
      auto all = walked<Marker>(inactive);
      EXPECT_EQ(engine.findObjectOfType<Marker>(inactive), all.empty() ? nullptr : all.front());
      auto byType = walkedByType(typeOf<Other>(), inactive);
      EXPECT_EQ(engine.findObjectOfType(typeOf<Other>(), inactive), byType.empty() ? nullptr : byType.front());
    }
  }

  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
};

TEST_F(FindByTypeTest, ResultsKeepTheWalksLoadOrderThroughTreeChanges) {
  GameObject* a = engine.createObject("A");
  GameObject* b = engine.createObject("B");
  GameObject* c = engine.createObject("C");
  GameObject* a1 = engine.createObject("A1");
  GameObject* a2 = engine.createObject("A2");
  a1->transform().setParent(&a->transform());
  a2->transform().setParent(&a->transform());
  // Components added later to earlier objects still come in tree order.
  c->addComponent<Marker>();
  a2->addComponent<SubMarker>();
  b->addComponent<Other>();
  a->addComponent<Marker>();
  a1->addComponent<Other>();
  a1->addComponent<Marker>();
  a->addComponent<SubMarker>();
  expectSameAsWalk("built");

  a2->transform().setSiblingIndex(0);
  expectSameAsWalk("sibling moved");

  c->transform().setParent(&a1->transform());
  expectSameAsWalk("re-parented under a child");

  a1->setActive(false);
  expectSameAsWalk("child deactivated");

  a->getComponent<Marker>()->setEnabled(false);  // a disabled behaviour on an active object is still found
  expectSameAsWalk("behaviour disabled");

  engine.lifecycle().destroyComponentNow(*a->getComponent<SubMarker>());
  expectSameAsWalk("component destroyed");

  engine.dontDestroyOnLoad(b);  // b now lives in a scene of its own, after the first
  GameObject* d = engine.createObject("D");
  d->addComponent<SubMarker>();
  expectSameAsWalk("object kept across loads");

  engine.lifecycle().destroyNow(*a);
  expectSameAsWalk("tree destroyed");
  EXPECT_EQ(engine.findObjectsOfType<Other>(true).size(), 1u);

  // Many matches (ordered by a walk rather than by their places), added in reverse.
  GameObject* many = engine.createObject("Many");
  std::vector<GameObject*> kids;
  for (int i = 0; i < 50; ++i) {
    kids.push_back(engine.createObject("K" + std::to_string(i)));
    kids.back()->transform().setParent(&many->transform());
  }
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) (*it)->addComponent<Other>();
  kids[7]->setActive(false);
  expectSameAsWalk("many matches");

  // Many matches, few of them on active objects (ordered by their places again).
  for (size_t i = 0; i < kids.size(); ++i) kids[i]->setActive(i % 10 == 3);
  expectSameAsWalk("many matches, most hidden");
}

}  // namespace
}  // namespace vantrel
