// The loading views and the environment loader against asynchronous loads whose progress is
// known: a scene of N empty objects read 5 work units per frame reports 0.9 x 5 / (N + 1)
// after the first frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestTypes.h"
#include "core/ActivityManager.h"
#include "core/GameManager.h"
#include "core/LoadScreen.h"
#include "core/UIManager.h"
#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

// Records the loading view's text and bar after the tasks of every frame.
class ViewRecorder : public Behaviour {
  // The scene JSON creates this behaviour by its type name, so the type has to be registered
  // before a scene that names it is loaded.
  VANTREL_TYPE(ViewRecorder, Behaviour)
 public:
  Ref<TextLabel> label;
  Ref<Slider> bar;
  // Points at the fixture's vector and isn't owned. It stays null until load() sets it, and
  // nothing is recorded until then.
  std::vector<std::pair<std::string, float>>* out = nullptr;
  void lateUpdate() override {
    if (out && label && bar) out->emplace_back(label->text, bar->value());
  }
};
VANTREL_DEFINE_TYPE(ViewRecorder)
void ViewRecorder::reflect(TypeBuilder<ViewRecorder>& t) {
  // These names must match the keys of the Recorder object in kViewObjects, through which the
  // scene fills both references. The pointer `out` is not reflected, so only code can set it.
  t.field("label", &ViewRecorder::label);
  t.field("bar", &ViewRecorder::bar);
}

// Builds a scene of n objects without components. For n = 2 it gives {"objects": [{"name":
// "O0"},{"name": "O1"}]}, which is 3 work units by the N + 1 rule.
std::string emptyObjects(int n) {
  std::string s = R"({"objects": [)";
  for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) + "\"}";
  return s + "]}";
}

// A fragment, not a whole scene: the caller puts the opening and its own object with a trailing
// comma before it, and "]}" after it. View starts inactive, so a test can tell that a loading call
// showed it. Recorder stands outside View, so its own activity doesn't depend on whether the view
// is shown.
constexpr const char* kViewObjects = R"(
  {"name": "View", "active": false, "children": [
    {"name": "Bar", "components": [{"type": "Slider"}]},
    {"name": "Text", "components": [{"type": "TextLabel"}]}]},
  {"name": "Recorder", "components": [{"type": "ViewRecorder", "label": {"ref": "View/Text:TextLabel"},
                                       "bar": {"ref": "View/Bar:Slider"}}]})";

class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes();
    registerTypes<ViewRecorder>();
    // Five units per frame fixes the expected percentages; changing it changes the numbers in the
    // tests below.
    engine.scenes().setAsyncBudget(5);
  }
  void write(const std::string& scene, const std::string& json) {
    testing::writeFile(dir.path / "content/missions" / (scene + ".json"), json);
  }
  // Replaces the current scene at once, without the asynchronous budget. The recorder belongs to
  // the scene, so each load has to connect the new one to `seen`; scenes without a recorder skip
  // that step. A failed assertion here leaves only this helper, and the calling test goes on.
  void load(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneNow(scene, LoadMode::Single, &error)) << error;
    if (GameObject* r = engine.find("Recorder")) r->getComponent<ViewRecorder>()->out = &seen;
  }
  template <class T>
  T* find(const char* name) {
    // The flag lets the search reach inactive objects too.
    GameObject* go = engine.find(name, true);
    return go ? go->getComponent<T>() : nullptr;
  }
  // Declared before the engine, whose configuration is made from it, and so also destroyed after
  // it.
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  std::vector<std::pair<std::string, float>> seen;
};

TEST_F(LoadingTest, FrontEndViewShowsProgressTimesNineTenths) {
  write("Eight", emptyObjects(8));  // 9 units: 5/9 after one frame, reported as 0.5
  write("Front", std::string(R"({"objects": [
    {"name": "Screen", "components": [{"type": "LoadScreen", "loadScene": {"ref": "View"},
       "Slide": {"ref": "View/Bar:Slider"}, "text": {"ref": "View/Text:TextLabel"}}]},)") +
                     kViewObjects + "]}");
  load("Front");
  LoadScreen::Instance()->LoadScene("Eight");
  EXPECT_TRUE(engine.find("View"));
  // The text is already set by the call itself, before any frame has run.
  EXPECT_EQ(find<TextLabel>("View/Text")->text, "0%");
  engine.frame();
  engine.frame();
  // One entry per frame. The first still reads 0%, so the view shows the first frame's 5 units
  // only in the second: 0.9 x 5/9 = 0.5, times 0.9 = 0.45.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, "0%");
  EXPECT_EQ(seen[1].first, "45%");
  EXPECT_NEAR(seen[1].second, 0.45f, 1e-5f);
  EXPECT_EQ(engine.activeScene()->name(), "Eight");
  // The front-end view leaves the time scale alone.
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(LoadingTest, GameplayViewDividesByNineTenthsAndUnfreezes) {
  write("Nine", emptyObjects(9));  // 10 units: 5/10 after one frame, reported as 0.45
  write("Play", std::string(R"({"objects": [
    {"name": "UI", "components": [{"type": "UIManager", "Loading": {"ref": "View"},
       "LoadingSlider": {"ref": "View/Bar:Slider"}, "LoadingText": {"ref": "View/Text:TextLabel"}}]},)") +
                    kViewObjects + "]}");
  load("Play");
  // Stands for a paused game. The scale must be back at 1 when LoadScene returns, before the next
  // frame.
  engine.time().timeScale = 0;
  UIManager::Instance()->LoadScene("Nine");
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_TRUE(engine.find("View"));
  engine.frame();
  engine.frame();
  // The second entry is 0.9 x 5/10 = 0.45, divided by 0.9 = 0.5. The 10 units fit exactly into two
  // frames, so the new scene is active by then.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, "0%");
  EXPECT_EQ(seen[1].first, "50%");
  EXPECT_NEAR(seen[1].second, 0.5f, 1e-5f);
  EXPECT_EQ(engine.activeScene()->name(), "Nine");
}

TEST(LoadingPercentTest, WholePercentagesWithHalvesRoundedUp) {
  // As floats, 0.005 and 0.225 are stored slightly below their decimal values, yet they must still
  // round up as halves. 0.995 already reads 100%.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0%"},     {0.004f, "0%"},    {0.005f, "1%"},    {0.125f, "13%"}, {0.225f, "23%"},
      {0.124f, "12%"},  {0.455f, "46%"},   {0.81f, "81%"},    {0.995f, "100%"}, {1.0f, "100%"},
      {0.1125f / 0.9f, "13%"},  // a half reached through the gameplay view's division
  };
  for (const auto& [fraction, text] : cases) EXPECT_EQ(loadingPercentText(fraction), text) << fraction;
}

TEST_F(LoadingTest, BothViewsRoundAHalfUp) {
  // 40 units: the gameplay view shows 0.9 x 5/40 / 0.9 = 12.5%; 18 units: the front-end view
  // shows 0.9 x 5/18 x 0.9 = 22.5%.
  write("ThirtyNine", emptyObjects(39));
  write("Seventeen", emptyObjects(17));
  write("Play", std::string(R"({"objects": [
    {"name": "UI", "components": [{"type": "UIManager", "Loading": {"ref": "View"},
       "LoadingSlider": {"ref": "View/Bar:Slider"}, "LoadingText": {"ref": "View/Text:TextLabel"}}]},)") +
                    kViewObjects + "]}");
  write("Front", std::string(R"({"objects": [
    {"name": "Screen", "components": [{"type": "LoadScreen", "loadScene": {"ref": "View"},
       "Slide": {"ref": "View/Bar:Slider"}, "text": {"ref": "View/Text:TextLabel"}}]},)") +
                     kViewObjects + "]}");
  // At 5 units a frame the 40 units need eight frames, so this load is still unfinished when Front
  // replaces Play below.
  load("Play");
  UIManager::Instance()->LoadScene("ThirtyNine");
  engine.frame();
  engine.frame();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].first, "13%");
  // Both scenes' recorders write to the same vector, so it is emptied to make the count of two
  // cover the front-end view alone.
  seen.clear();
  load("Front");
  LoadScreen::Instance()->LoadScene("Seventeen");
  engine.frame();
  engine.frame();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].first, "23%");
}

TEST_F(LoadingTest, EnvironmentLoaderWaitsForAGameManagerThenHalfASecond) {
  write("Controller", emptyObjects(2));  // no game manager in it
  write("Level", R"({"objects": [
    {"name": "Loader", "components": [{"type": "EnvironmentSceneLoadManager"}]},
    {"name": "Table", "components": [{"type": "ActivityManager", "InitFromGameManager": false,
       "Activity": [{"LevelIndex": 0, "m_Activity": {"ref": "Table/Dig:Activity"}}]}],
     "children": [{"name": "Dig", "components": [{"type": "Activity"}]}]}
  ]})");
  load("Level");
  // A full second without a game manager, twice the delay, shows that the half second isn't
  // counted from the start of the level.
  for (int i = 0; i < 60; ++i) engine.frame();
  ASSERT_NE(engine.findScene("Controller"), nullptr);
  GameObject* dig = engine.find("Table/Dig", true);
  EXPECT_FALSE(dig->activeSelf());
  engine.createObject("GM")->addComponent<GameManager>();
  for (int i = 0; i < 24; ++i) engine.frame();  // 0.4 s after it appeared
  EXPECT_FALSE(dig->activeSelf());
  // 36 frames in all, or 0.6 s since the manager appeared, which is past the half second.
  for (int i = 0; i < 12; ++i) engine.frame();
  EXPECT_TRUE(dig->activeSelf());
}

TEST_F(LoadingTest, SplashOpensTheMenuAfterEightSecondsAndKeepsTheScreenAwake) {
  write("Main Menu", emptyObjects(1));
  write("Opening", R"({"objects": [
    {"name": "Splash", "components": [{"type": "Splash"}, {"type": "LoadScreen"}]}]})");
  load("Opening");
  // Steps of 0.1 s bring the eight seconds down to about 80 frames.
  engine.time().frameStep = 0.1f;
  // 79 steps make 7.9 s, just short of the wait, so neither the scene nor the sleep setting may
  // have changed yet.
  for (int i = 0; i < 79; ++i) engine.frame();
  EXPECT_EQ(engine.activeScene()->name(), "Opening");
  EXPECT_NE(engine.app().sleepTimeout(), AppServices::kSleepNever);
  // Two more frames pass the eight seconds and leave time for the load; the menu's 2 units fit
  // within one frame's budget.
  engine.frame();
  engine.frame();
  EXPECT_EQ(engine.app().sleepTimeout(), AppServices::kSleepNever);
  EXPECT_EQ(engine.activeScene()->name(), "Main Menu");
}

}  // namespace
}  // namespace vantrel
