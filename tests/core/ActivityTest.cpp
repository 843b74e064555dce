// Activities as the manager shows them: the skip's log order, and an activity whose object
// the scene file already left inactive.
#include "core/Activity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TestTypes.h"
#include "core/ActivityManager.h"
#include "platform/content/SceneManager.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

using ::testing::ElementsAre;

// Checks how activities run and log when a scene with a GameManager and an ActivityManager is
// loaded. A test builds the JSON with scene(), load() writes it to the temporary content folder
// and loads it in Single mode, and engine.frame() then drives the scene. Results are read from the
// log through analytics(), which keeps only completion and skip lines, or from the scene's objects
// by path.
class ActivityTest : public ::testing::Test {
 protected:
  void SetUp() override { registerTestTypes(); }
  void load(const std::string& json) {
    testing::writeFile(dir.path / "content/missions/Scene.json", json);
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneNow("Scene", LoadMode::Single, &error)) << error;
  }
  std::vector<std::string> analytics() {
    std::vector<std::string> out;
    for (auto& line : engine.log().lines())
      if (line.find("Activity Completed") != std::string::npos || line.find(" Skip") != std::string::npos)
        out.push_back(line);
    return out;
  }
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
};

constexpr const char* kScene = R"({"objects": [
  {"name": "GM", "components": [{"type": "GameManager"}]},
  {"name": "Table", "components": [{"type": "ActivityManager",
     "Activity": [{"LevelIndex": 0, "m_Activity": {"ref": "Table/Pave:Activity"}}]}],
   "children": [{"name": "Pave", "active": ACTIVE, "components": [{"type": "Activity",
     "OnInit": [{"target": "Table/Pave/Roller", "component": "GameObject", "op": "SetActive", "arg": true}]}],
     "children": [{"name": "Roller", "active": false}]}]}
]})";

std::string scene(bool active) {
  std::string s = kScene;
  // The search is case-sensitive, so names such as "Activity" do not match and the six characters
  // replaced are the bare placeholder. It has no quotes, so the result is a JSON boolean.
  s.replace(s.find("ACTIVE"), 6, active ? "true" : "false");
  return s;
}

TEST_F(ActivityTest, SkipCompletesWithinTheCallThenLogsTheSkip) {
  load(scene(true));
  engine.frame();
  ActivityManager::Instance()->CurrentActivityComplete();
  EXPECT_THAT(analytics(), ElementsAre("Pave Activity Completed", "Pave Skip"));
  // Without this the lines of the first call would still be in the list compared below.
  engine.log().clear();
  ActivityManager::Instance()->CurrentActivityFailed();
  EXPECT_THAT(analytics(), ElementsAre("Pave Skip"));
}

TEST_F(ActivityTest, ActivityLeftInactiveByTheSceneStartsWhenShown) {
  for (bool active : {true, false}) {
    SCOPED_TRACE(active ? "active in the file" : "inactive in the file");
    load(scene(active));
    GameObject* pave = engine.find("Table/Pave", true);
    engine.frame();
    EXPECT_TRUE(pave->activeSelf());
    engine.frame();
    // Roller is inactive in the file, so finding it without the second argument shows that Pave's
    // OnInit event ran.
    EXPECT_TRUE(engine.find("Table/Pave/Roller"));
  }
}

}  // namespace
}  // namespace vantrel
