// The preference store as the engine keeps it: across engine restarts on one data
// directory, and a damaged store file met at start-up.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

TEST(EnginePrefsTest, ValuesSurviveAnEngineRestartOnTheSameDataDirectory) {
  // Whether or not the writes are synced to disk (a scenario's own folder is not), they are
  // written whole.
  for (bool synced : {true, false}) {
    SCOPED_TRACE(synced ? "synced" : "not synced");
    testing::TempDir dir;
    EngineConfig config = testing::configIn(dir);
    config.syncData = synced;
    {
      Engine engine(config);
      engine.prefs().setInt("Coins", 1250);
      engine.prefs().setFloat("Rotatespeed", 0.25f);
      engine.prefs().setString("Controls", "Tilt");
    }  // a normal exit flushes
    {
      Engine engine(config);
      EXPECT_EQ(engine.prefs().getInt("Coins"), 1250);
      EXPECT_FLOAT_EQ(engine.prefs().getFloat("Rotatespeed"), 0.25f);
      EXPECT_EQ(engine.prefs().getString("Controls"), "Tilt");
      EXPECT_EQ(engine.prefs().getInt("coins"), 0);  // keys are case-sensitive; absent reads zero
      EXPECT_EQ(engine.prefs().getString("Absent"), "");
      engine.prefs().deleteKey("Coins");
    }
    Engine engine(testing::configIn(dir));
    EXPECT_FALSE(engine.prefs().hasKey("Coins"));
    EXPECT_EQ(engine.prefs().getString("Controls"), "Tilt");
  }
}

TEST(EnginePrefsTest, DamagedFileIsMovedAsideWithAWarningAndTheStoreStartsEmpty) {
  testing::TempDir dir;
  const auto file = dir.path / "data/prefs.json";
  const std::string damage = "{\"Coins\": {\"int\": 12";  // cut short
  testing::writeFile(file, damage);
  {
    Engine engine(testing::configIn(dir));
    size_t warnings = 0;
    for (auto& line : engine.log().lines()) warnings += line.rfind("Warning: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(warnings, 1u);
    EXPECT_EQ(engine.prefs().size(), 0u);
    EXPECT_EQ(engine.prefs().getInt("Coins"), 0);
    engine.prefs().setInt("Coins", 3);
    engine.frame();  // the engine runs on
  }
  // The damaged bytes are kept beside the new file, never overwritten.
  std::ifstream aside(dir.path / "data/prefs.json.damaged", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damage);
  Engine engine(testing::configIn(dir));
  EXPECT_EQ(engine.prefs().getInt("Coins"), 3);
  EXPECT_TRUE(engine.log().lines().empty());
}

}  // namespace
}  // namespace vantrel
