// Assets loaded by path from the bundle's resources folder: named by the last part of the
// path, any extension; a missing or escaping path warns once and gives nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/registry/EngineTypes.h"
#include "platform/ui/Sprite.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

struct Resources : ::testing::Test {
  testing::TempDir dir;
  Engine engine{testing::configIn(dir, "driving")};
  void SetUp() override {
    registerEngineTypes();
    const auto res = dir.path / "content" / "driving" / "resources";
    testing::writeFile(res / "2D" / "GamePlay" / "Race Right1.png", "png");
    testing::writeFile(res / "2D" / "LevelSelection" / "Levels Text" / "l3.png", "png");
    testing::writeFile(dir.path / "content" / "driving" / "secret.png", "png");
  }
  Sprite* load(const std::string& path) {
    return static_cast<Sprite*>(engine.assets().load(typeOf<Sprite>(), path));
  }
  long warnings(const std::string& path) {
    const std::string line = "Warning: no resource at '" + path + "'";
    const auto& lines = engine.log().lines();
    return std::count(lines.begin(), lines.end(), line);
  }
};

TEST_F(Resources, NamedByTheLastPartOfThePath) {
  Sprite* s = load("2D/GamePlay/Race Right1");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name(), "Race Right1");
  EXPECT_EQ(load("2D/GamePlay/Race Right1"), s);  // one asset per name
  Sprite* l3 = load("2D/LevelSelection/Levels Text/l3");
  ASSERT_NE(l3, nullptr);
  EXPECT_EQ(l3->name(), "l3");
}

TEST_F(Resources, MissingPathsWarnOnceAndGiveNothing) {
  EXPECT_EQ(load("2D/GamePlay/Break1"), nullptr);
  EXPECT_EQ(load("2D/GamePlay/Break1"), nullptr);
  EXPECT_EQ(warnings("2D/GamePlay/Break1"), 1);
  EXPECT_EQ(load("2D/GamePlay"), nullptr);  // a folder is no resource
  EXPECT_EQ(load(""), nullptr);
}

TEST_F(Resources, PathsCannotLeaveTheResourcesFolder) {
  EXPECT_EQ(load("../secret"), nullptr);
  EXPECT_EQ(load("2D/../../secret"), nullptr);
  EXPECT_EQ(load("/etc/passwd"), nullptr);
  EXPECT_EQ(warnings("../secret"), 1);
}

}  // namespace
}  // namespace vantrel
