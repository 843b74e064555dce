/*
 * Reloads a scene from its changed file inside a running engine and checks that the file's new
 * content arrives while the player keeps his position. The tests load the Yard scene, move the
 * worker, rewrite the file and call reload. If the player isn't active after that, settle has to
 * be called until he is. The replay list collects the lines that would repeat these changes.
 */
#include "app/SceneReload.h"

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "platform/content/SceneManager.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/TestFiles.h"

namespace vantrel {
namespace {

using testing::TempDir;

// A small bundle of its own, so the test can change the scene file under the running game.
constexpr const char* kYard = R"({
  "name": "Yard",
  "objects": [
    {"name": "Worker", "tag": "Player", "position": [0, 0, 0]},
    {"name": "Cone", "position": [3, 0, 0]}
  ]
})";

// The folder is declared before the engine, so on destruction the engine goes first, while its
// files are still there.
struct Yard {
  TempDir dir;
  std::unique_ptr<Engine> engine;
  std::filesystem::path file() const { return dir.path / "content/yard/Yard.json"; }
  Yard() {
    registerGameTypes();
    testing::writeFile(file(), kYard);
    EngineConfig config;
    config.dataDir = dir.path / "data";
    config.contentRoot = dir.path / "content";
    config.bundle = "yard";
    config.echoLog = false;
    engine = std::make_unique<Engine>(config);
    std::string why;
    // ASSERT_TRUE can't be used in a constructor, so a failed load is reported here and the test
    // goes on.
    EXPECT_TRUE(engine->scenes().loadSceneNow("Yard", LoadMode::Single, &why)) << why;
  }
  GameObject* find(const char* name) { return engine->find(name); }
};

TEST(SceneReloadTest, TheSceneComesBackFromItsFileWithThePlayerWhereHeStood) {
  Yard y;
  GameObject* worker = y.find("Worker");
  ASSERT_NE(worker, nullptr);
  // The file puts him at (0,0,0), so finding (5,0,7) after the reload proves the position was
  // carried over.
  worker->transform().setPosition({5, 0, 7});
  std::string text = kYard;
  text.replace(text.find("[3, 0, 0]"), 9, "[4, 0, 1]");  // the designer moved the cone
  testing::writeFile(y.file(), text);

  std::vector<std::string> replay;
  std::string why;
  SceneReload reload;
  ASSERT_TRUE(reload.reload(*y.engine, &replay, &why)) << why;
  EXPECT_FALSE(reload.settling());
  ASSERT_NE(y.find("Cone"), nullptr);
  EXPECT_EQ(y.find("Cone")->transform().position(), Vector3(4, 0, 1));
  ASSERT_NE(y.find("Worker"), nullptr);
  EXPECT_EQ(y.find("Worker")->transform().position(), Vector3(5, 0, 7));
  ASSERT_GE(replay.size(), 2u);
  EXPECT_EQ(replay[0], "load \"Yard\"");
  EXPECT_EQ(replay[1], "set #Player Transform.position (5,0,7)");
}

// A scene that brings its player in only once it runs (here: he starts inactive) gets him
// put back when he appears, and the replay lines say so at that frame.
TEST(SceneReloadTest, APlayerWhoAppearsLaterIsPutBackThen) {
  Yard y;
  y.find("Worker")->transform().setPosition({5, 0, 7});
  std::string text = kYard;
  text.replace(text.find("\"tag\": \"Player\","), 16, "\"tag\": \"Player\", \"active\": false,");
  testing::writeFile(y.file(), text);
  std::vector<std::string> replay;
  std::string why;
  SceneReload reload;
  ASSERT_TRUE(reload.reload(*y.engine, &replay, &why)) << why;
  // He is inactive in the new file, so there is nobody to move yet: reload succeeds but stays
  // settling, and the replay holds just the load line.
  EXPECT_TRUE(reload.settling());
  EXPECT_EQ(replay.size(), 1u);
  // This call comes while he is still inactive and must not use up the saved position, which the
  // second call needs.
  reload.settle(*y.engine, &replay);
  GameObject* worker = y.engine->find("Worker", true);
  ASSERT_NE(worker, nullptr);
  worker->setActive(true);
  reload.settle(*y.engine, &replay);
  EXPECT_FALSE(reload.settling());
  EXPECT_EQ(worker->transform().position(), Vector3(5, 0, 7));
  ASSERT_GE(replay.size(), 2u);
  EXPECT_EQ(replay[1], "set #Player Transform.position (5,0,7)");
}

TEST(SceneReloadTest, AFileThatNoLongerLoadsLeavesTheSceneAsItWas) {
  Yard y;
  y.find("Worker")->transform().setPosition({5, 0, 7});
  testing::writeFile(y.file(), "{ \"name\": \"Yard\", \"objects\": [ {\"name\": ");
  std::string why;
  SceneReload reload;
  // The file breaks off in the middle of an object, so reload must return false and give a reason.
  // No replay list is passed here.
  EXPECT_FALSE(reload.reload(*y.engine, nullptr, &why));
  EXPECT_FALSE(why.empty());
  ASSERT_NE(y.find("Worker"), nullptr);
  EXPECT_EQ(y.find("Worker")->transform().position(), Vector3(5, 0, 7));
}

}  // namespace
}  // namespace vantrel
