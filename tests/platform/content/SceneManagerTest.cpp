// Scene loading by name: single and additive, asynchronous progress, survivors, loads
// asked for during a frame, and the preference flush at every load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Transform.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

using ::testing::ElementsAre;
using vantrel::testing::traced;

// Reports its creation, destroy and frame ticks; asks for a load in its tick when told to.
class SceneProbe : public Behaviour {
  VANTREL_TYPE(SceneProbe, Behaviour)
 public:
  std::string label;
  std::string loadOnTick;
  void awake() override { testing::trace(engine(), label + ".awake"); }
  void onDestroy() override { testing::trace(engine(), label + ".onDestroy"); }
  void update() override {
    // Probes without a request stop here and trace nothing from update, which is why the frame
    // test expects only a lateUpdate line from "later".
    if (loadOnTick.empty()) return;
    engine().scenes().loadScene(loadOnTick);
    // Cleared after the request so the probe asks once and not on every tick. The trace below is
    // written after loadScene has returned, so it shows the old scene's tick still running once
    // the load has been asked for.
    loadOnTick.clear();
    testing::trace(engine(), label + " asked for a load");
  }
  void lateUpdate() override { testing::trace(engine(), label + ".lateUpdate"); }
};
VANTREL_DEFINE_TYPE(SceneProbe)
void SceneProbe::reflect(TypeBuilder<SceneProbe>& t) {
  // These names are the keys the scene JSON uses for a probe, so a rename here needs the same
  // change in sceneWith and in the "Asker" scene.
  t.field("label", &SceneProbe::label).field("loadOnTick", &SceneProbe::loadOnTick);
}

// Builds a scene whose first object carries a SceneProbe labelled with the object's own name,
// followed by extra objects without components. The first piece leaves the objects array open and
// the return closes it, so sceneWith("Large", 40) yields 41 objects. The name goes in unescaped
// and must not contain quotes or backslashes.
std::string sceneWith(const std::string& object, int extra = 0) {
  std::string json = R"({"objects": [{"name": ")" + object +
                     R"(", "components": [{"type": "SceneProbe", "label": ")" + object + R"("}]})";
  for (int i = 0; i < extra; ++i) json += R"(, {"name": "Filler)" + std::to_string(i) + R"("})";
  return json + "]}";
}

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SceneProbe has to be registered before a scene that names it is loaded; the "Bad" scene
    // further down shows that an unknown type name fails the load.
    registerTypes<GameObject, Component, Behaviour, Transform, SceneProbe>();
    write("One", sceneWith("First"));
    write("Two", sceneWith("Second"));
    write("Big", sceneWith("Large", 40));
  }
  void write(const std::string& name, const std::string& json) {
    testing::writeFile(dir.path / "content/missions" / (name + ".json"), json);
  }
  // ASSERT_TRUE returns from this helper only, so a failed load is recorded but the calling test
  // goes on with its next line.
  void loadNow(const std::string& name, LoadMode mode = LoadMode::Single) {
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneNow(name, mode, &error)) << error;
  }
  std::vector<std::string> openNames() const {
    std::vector<std::string> out;
    for (auto& s : engine.openScenes()) out.push_back(s->name());
    return out;
  }
  // Declared before engine because configIn(dir) needs it; members are destroyed in reverse order,
  // so the engine also goes first.
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
};

TEST_F(SceneManagerTest, SingleReplacesOpenScenesAdditiveAddsOne) {
  loadNow("One");
  loadNow("Two", LoadMode::Additive);
  EXPECT_THAT(openNames(), ElementsAre("One", "Two"));
  EXPECT_EQ(engine.activeScene()->name(), "One");
  EXPECT_TRUE(engine.find("First") && engine.find("Second"));
  // Drops the awake lines of the first two loads so that the last check sees just the "Big" load.
  testing::clearTrace(engine);
  loadNow("Big");
  EXPECT_THAT(openNames(), ElementsAre("Big"));
  EXPECT_EQ(engine.activeScene()->name(), "Big");
  EXPECT_FALSE(engine.find("First", true));
  // The old scenes go in the order they were opened, before the new one wakes. The 40 fillers have
  // no probe and leave no line.
  EXPECT_THAT(traced(engine), ElementsAre("First.onDestroy", "Second.onDestroy", "Large.awake"));
}

TEST_F(SceneManagerTest, SurvivorsOutliveASingleLoadAndStayFindable) {
  loadNow("One");
  GameObject* keeper = engine.createObject("Keeper");
  engine.createObject("KeeperChild")->transform().setParent(&keeper->transform());
  engine.dontDestroyOnLoad(engine.find("KeeperChild"));  // the whole root goes along
  loadNow("Two");
  // Contains and not ElementsAre, because the scene that holds the survivors is listed in
  // openScenes too.
  EXPECT_THAT(openNames(), ::testing::Contains("Two"));
  EXPECT_FALSE(engine.find("First", true));
  // Comparing pointers shows that the object itself was kept, not made again under the same name.
  EXPECT_EQ(engine.find("Keeper"), keeper);
  EXPECT_TRUE(engine.find("Keeper/KeeperChild"));
  EXPECT_EQ(engine.activeScene()->name(), "Two");
  EXPECT_EQ(engine.findScene("Survivors"), nullptr);  // not a scene one loads by name
  // Survivors come after the loaded scenes in look-ups.
  EXPECT_EQ(engine.openScenes().back().get(), keeper->scene());
}

TEST_F(SceneManagerTest, LoadAskedForDuringAFrameTakesEffectAfterThatFrame) {
  // The asking probe is listed first, so a load that took effect at once would remove "Later"
  // before its own tick.
  write("Asker", R"({"objects": [
    {"name": "Asker", "components": [{"type": "SceneProbe", "label": "asker", "loadOnTick": "Two"}]},
    {"name": "Later", "components": [{"type": "SceneProbe", "label": "later"}]}]})");
  loadNow("Asker");
  testing::clearTrace(engine);
  engine.frame();
  // Both still tick in full after the request; the new scene arrives at the frame's end.
  EXPECT_THAT(traced(engine), ElementsAre("asker asked for a load", "asker.lateUpdate", "later.lateUpdate",
                                          "asker.onDestroy", "later.onDestroy", "Second.awake"));
  EXPECT_THAT(openNames(), ElementsAre("Two"));
}

TEST_F(SceneManagerTest, AsyncLoadSpreadsOverFramesReportsProgressThenIsDoneOnActivation) {
  loadNow("One");
  // The budget is small against the 41 objects of "Big", so loading needs several frames and
  // leaves partial progress values to sample.
  engine.scenes().setAsyncBudget(5);
  auto op = engine.scenes().loadSceneAsync("Big");
  EXPECT_FLOAT_EQ(op->progress(), 0);
  EXPECT_FALSE(op->isDone());
  // Set before the first frame, so the load can finish its work but has to wait at 0.9 with the
  // old scene still open.
  op->allowSceneActivation = false;
  std::vector<float> seen;
  for (int i = 0; i < 40; ++i) {
    engine.frame();
    seen.push_back(op->progress());
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(engine.find("Large", true));  // nothing of it is visible while loading
    EXPECT_TRUE(engine.find("First"));
  }
  // Counts only the samples strictly between 0 and 0.9, so the frames spent waiting at 0.9 do not
  // help to pass. The sort check below accepts those equal values.
  EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 0.9f; }), 5);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_FLOAT_EQ(seen.back(), 0.9f);
  op->allowSceneActivation = true;
  engine.frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1);
  EXPECT_THAT(openNames(), ElementsAre("Big"));
  EXPECT_TRUE(engine.find("Large"));
  EXPECT_FALSE(engine.find("First", true));
}

TEST_F(SceneManagerTest, FailedAsyncLoadGivesOneErrorAndKeepsTheOpenScene) {
  loadNow("One");
  // This file exists but names an unregistered type, while "Nowhere" has no file at all, so the
  // loop covers both a failed build and a failed look-up.
  write("Bad", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  for (const char* name : {"Bad", "Nowhere"}) {
    SCOPED_TRACE(name);
    engine.log().clear();
    auto op = engine.scenes().loadSceneAsync(name);
    // More than one frame, so an error repeated on each frame would break the count of one.
    for (int i = 0; i < 3; ++i) engine.frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(testing::errors(engine).size(), 1u);
    EXPECT_EQ(testing::errors(engine).at(0), "Error: " + op->error());
    EXPECT_THAT(openNames(), ElementsAre("One"));
  }
  // The log is cleared only at the start of each pass, so it still holds the error of the last
  // name, "Nowhere".
  EXPECT_EQ(testing::errors(engine).at(0), "Error: Scene 'Nowhere' is not in bundle 'missions'");
}

TEST_F(SceneManagerTest, UnloadClosesOneSceneAtTheEndOfTheFrame) {
  loadNow("One");
  loadNow("Two", LoadMode::Additive);
  engine.scenes().unloadScene("One");
  EXPECT_TRUE(engine.find("First"));
  engine.frame();
  EXPECT_THAT(openNames(), ElementsAre("Two"));
  // "One" was the active scene, so closing it has to hand that role to the scene that remains.
  EXPECT_EQ(engine.activeScene()->name(), "Two");
}

TEST_F(SceneManagerTest, EveryLoadFlushesThePreferenceStore) {
  const auto file = dir.path / "data/prefs.json";
  engine.prefs().setInt("Coins", 5);
  EXPECT_FALSE(std::filesystem::exists(file));
  loadNow("One");
  ASSERT_TRUE(std::filesystem::exists(file));
  // Taken after the first load, so the check below counts just the write caused by the
  // asynchronous additive load.
  size_t writes = engine.prefs().writeCount();
  engine.prefs().setInt("Coins", 6);
  engine.scenes().loadSceneAsync("Two", LoadMode::Additive);
  engine.frame();
  EXPECT_EQ(engine.prefs().writeCount(), writes + 1);
  EXPECT_FALSE(engine.prefs().dirty());
}

}  // namespace
}  // namespace vantrel
