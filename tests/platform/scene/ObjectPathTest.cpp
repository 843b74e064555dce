// The shared object-path resolver: roots with equal names, paths below them, plain names
// anywhere in the trees, and the ":Type" suffix.
#include "platform/scene/ObjectPath.h"

#include <gtest/gtest.h>

#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

TEST(ObjectPathTest, PathsSearchEveryRootOfThatNameInOrder) {
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  GameObject* first = engine.createObject("Crane");
  GameObject* second = engine.createObject("Crane");
  GameObject* hook = engine.createObject("Hook");
  hook->transform().setParent(&second->transform());
  GameObject* cable = engine.createObject("Cable");
  cable->transform().setParent(&hook->transform());
  const auto& roots = engine.activeScene()->roots();

  struct Case {
    const char* path;
    GameObject* found;
  } cases[] = {
      {"Crane", first},          // the first root of that name
      {"Crane/Hook", hook},      // the first root that has the rest
      {"Crane/Hook/Cable", cable},
      {"Crane/Cable", nullptr},  // a path goes one level at a time
      {"Hook", nullptr},         // a bare name is a root name here
      {"", nullptr},
  };
  objectpath::RootIndex index(roots);
  for (const Case& c : cases) {
    EXPECT_EQ(objectpath::findFromRoots(roots, c.path), c.found) << c.path;
    EXPECT_EQ(index.find(c.path), c.found) << c.path;
  }
  EXPECT_EQ(objectpath::findNamed(roots, "Cable"), cable);
  EXPECT_EQ(objectpath::findNamed(roots, "Crane"), first);
  // An accept test skips a match and goes on to the next root.
  EXPECT_EQ(objectpath::findFromRoots(roots, "Crane", [&](GameObject& go) { return &go != first; }), second);
  hook->setActive(false);
  EXPECT_EQ(engine.find("Crane/Hook"), nullptr);
  EXPECT_EQ(engine.find("Crane/Hook", true), hook);
}

TEST(ObjectPathTest, TypeSuffixSplitsAtTheLastColon) {
  struct Case {
    const char* text;
    bool pathRequired;
    const char* path;
    const char* type;
  } cases[] = {
      {"Truck:VehicleController", false, "Truck", "VehicleController"},
      {"Site/Truck", false, "Site/Truck", ""},
      {"a:b:Camera", false, "a:b", "Camera"},
      {":Camera", false, "", "Camera"},
      {":Camera", true, ":Camera", ""},
  };
  for (const Case& c : cases) {
    objectpath::TypedPath p = objectpath::splitTyped(c.text, c.pathRequired);
    EXPECT_EQ(p.path, c.path) << c.text;
    EXPECT_EQ(p.typeName, c.type) << c.text;
  }
}

}  // namespace
}  // namespace vantrel
