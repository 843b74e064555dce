// The game manager's lists as scenes fill them: init registration (with and without a game
// manager), tick-list membership following enable/disable, and the player's input relay.
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include "support/TestTypes.h"
#include "core/ActivityManager.h"
#include "core/ControllerInputManager.h"
#include "core/IFixedUpdateOptimizer.h"
#include "core/ICharacterMotor.h"
#include "core/UIManager.h"
#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/WidgetGroup.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

// Stands in for the character motor: keeps the last move it was handed.
class RecordingMotor : public Behaviour, public ICharacterMotor {
  VANTREL_TYPE(RecordingMotor, Behaviour)
 public:
  // Starts at a value no test expects, so a motor that was not called cannot pass for one that was
  // told to stand still.
  Vector3 move{99, 99, 99};
  bool jump = false;
  int calls = 0;
  void Move(Vector3 m, bool j) override {
    move = m;
    jump = j;
    ++calls;
  }
};
VANTREL_DEFINE_TYPE(RecordingMotor)
void RecordingMotor::reflect(TypeBuilder<RecordingMotor>&) {}

// A fixed-tick member in the pattern of the tick members: in the list while enabled.
class FixedCounter : public Behaviour, public IFixedUpdateOptimizer {
  VANTREL_TYPE(FixedCounter, Behaviour)
 public:
  int ticks = 0;
  // Adding and removing are tied to the enabled state, so each enable puts in one entry and the
  // matching disable takes it out.
  void onEnable() override { AddFixedUpdate(); }
  void onDisable() override { RemoveFixedUpdate(); }
  void AddFixedUpdate() override {
    // A scene may have no game manager, and Instance() is then null. The entry names the object
    // and the method, and RemoveFixedUpdate must pass the same pair to find it.
    if (GameManager* gm = GameManager::Instance()) gm->m_FixedTickUpdate.add(*this, &FixedCounter::FixedTickUpdate);
  }
  void RemoveFixedUpdate() override {
    if (GameManager* gm = GameManager::Instance()) gm->m_FixedTickUpdate.remove(*this, &FixedCounter::FixedTickUpdate);
  }
  void FixedTickUpdate() override { ++ticks; }
};
VANTREL_DEFINE_TYPE(FixedCounter)
void FixedCounter::reflect(TypeBuilder<FixedCounter>&) {}

// The order of the objects matters: Player comes before UI, so the relay's tick is listed ahead of
// the UI manager's. Cam is turned 90 degrees about y, which makes its forward the world's +x.
constexpr const char* kPlayerScene = R"({"objects": [
  {"name": "GM", "components": [{"type": "GameManager", "Player": {"ref": "Player:Animator"}}]},
  {"name": "Player", "components": [{"type": "Animator"}, {"type": "RecordingMotor"},
                                    {"type": "ControllerInputManager"}]},
  {"name": "Cam", "rotation": [0, 90, 0]},
  {"name": "UI", "components": [{"type": "UIManager", "ControlsGroup": {"ref": "Controls:WidgetGroup"}}]},
  {"name": "Controls", "components": [{"type": "WidgetGroup"}]}
]})";

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes();
    // The two types defined in this file must be known before load() reads a scene that names
    // them.
    registerTypes<RecordingMotor, FixedCounter>();
  }
  void load(const std::string& json) {
    testing::writeFile(dir.path / "content/missions/Scene.json", json);
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneNow("Scene", LoadMode::Single, &error)) << error;
  }
  template <class T>
  T* find(const char* name) {
    // The second argument includes inactive objects. A missing object and a missing component both
    // give null, which the tests check or rely on being absent.
    GameObject* go = engine.find(name, true);
    return go ? go->getComponent<T>() : nullptr;
  }
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
};

TEST_F(GameManagerTest, ManagersRegisterInitOnceInCreationOrder) {
  load(R"({"objects": [
    {"name": "Table", "components": [{"type": "ActivityManager"}]},
    {"name": "GM", "components": [{"type": "GameManager"}]},
    {"name": "UI", "components": [{"type": "UIManager", "ControlsGroup": {"ref": "Controls:WidgetGroup"}}]},
    {"name": "Controls", "components": [{"type": "WidgetGroup"}]}
  ]})");
  auto* gm = find<GameManager>("GM");
  auto* table = find<ActivityManager>("Table");
  auto* ui = find<UIManager>("UI");
  ASSERT_TRUE(gm && table && ui);
  // The activity manager was created before the game manager and still found it.
  EXPECT_EQ(gm->m_InitAllBehavior.indexOf(*table, &ActivityManager::Init), 0);
  // The list follows the order of creation: Table is listed before UI in the scene, so it takes
  // index 0 and the UI manager index 1.
  EXPECT_EQ(gm->m_InitAllBehavior.indexOf(*ui, &UIManager::Init), 1);
  engine.frame();
  EXPECT_EQ(engine.time().targetFrameRate, 60);
  // Init set the controls to 0 before the first tick faded them in by one frame step.
  EXPECT_NEAR(find<WidgetGroup>("Controls")->alpha(), engine.time().deltaTime, 1e-5f);
  engine.frame();
  // Init ran once: the controls go on fading in and are not reset on later frames.
  float alpha = find<WidgetGroup>("Controls")->alpha();
  EXPECT_GT(alpha, 0.0f);
  engine.frame();
  // An Init on every frame would reset the alpha and hold it at about one step, so a steady rise
  // shows that it ran once.
  EXPECT_GT(find<WidgetGroup>("Controls")->alpha(), alpha);
}

TEST_F(GameManagerTest, ClearedFlagRunsInitFromTheManagerItself) {
  load(R"({"objects": [
    {"name": "GM", "components": [{"type": "GameManager"}]},
    {"name": "UI", "components": [{"type": "UIManager", "InitFromGameManager": false,
                                   "ControlsGroup": {"ref": "Controls:WidgetGroup"}}]},
    {"name": "Controls", "components": [{"type": "WidgetGroup"}]}
  ]})");
  // With InitFromGameManager false the UI manager does not register, so the fade checked below can
  // only start from an Init it ran itself.
  EXPECT_TRUE(find<GameManager>("GM")->m_InitAllBehavior.empty());
  engine.frame();
  // A group that no Init touched stays at 1, so a value under 0.1 means it was set to 0 and has
  // faded in by no more than a small step.
  EXPECT_LT(find<WidgetGroup>("Controls")->alpha(), 0.1f);
}

TEST_F(GameManagerTest, RegistrationWithoutGameManagerDoesNothing) {
  load(R"({"objects": [
    {"name": "Table", "components": [{"type": "ActivityManager"}]},
    {"name": "UI", "components": [{"type": "UIManager", "ControlsGroup": {"ref": "Controls:WidgetGroup"}}]},
    {"name": "Controls", "components": [{"type": "WidgetGroup"}]},
    {"name": "Player", "components": [{"type": "ControllerInputManager"}]}
  ]})");
  EXPECT_EQ(GameManager::Instance(), nullptr);
  for (int i = 0; i < 3; ++i) engine.frame();
  // Nobody ran the UI manager's Init, and no tick faded anything.
  EXPECT_FLOAT_EQ(find<WidgetGroup>("Controls")->alpha(), 1.0f);
  // Disabling takes the tick out of the game manager's list, and here there is none. Both
  // components must get through that path too.
  find<UIManager>("UI")->setEnabled(false);
  find<ControllerInputManager>("Player")->setEnabled(false);
  engine.frame();
}

TEST_F(GameManagerTest, SecondGameManagerDoesNotReplaceTheFirst) {
  load(R"({"objects": [
    {"name": "First", "components": [{"type": "GameManager"}]},
    {"name": "Second", "components": [{"type": "GameManager"}]},
    {"name": "Table", "components": [{"type": "ActivityManager"}]}
  ]})");
  EXPECT_EQ(GameManager::Instance(), find<GameManager>("First"));
  // Table's Init is the single entry, and it went to the first manager. The second one's list
  // stays empty although it is in the scene as well.
  EXPECT_EQ(find<GameManager>("First")->m_InitAllBehavior.size(), 1u);
  EXPECT_TRUE(find<GameManager>("Second")->m_InitAllBehavior.empty());
  // A destroyed singleton is found again by search.
  engine.destroy(engine.find("First"));
  // The destroyed object is gone after the frame, and only then does the lookup have to settle on
  // the second manager.
  engine.frame();
  EXPECT_EQ(GameManager::Instance(), find<GameManager>("Second"));
}

TEST_F(GameManagerTest, DisablingMovesTheTickToTheEndAndTwiceChangesNothing) {
  load(kPlayerScene);
  auto* gm = find<GameManager>("GM");
  auto* ui = find<UIManager>("UI");
  auto* relay = find<ControllerInputManager>("Player");
  // The player is created before the UI, so the relay's tick is first.
  EXPECT_EQ(gm->m_TickUpdate.indexOf(*relay, &ControllerInputManager::TickUpdate), 0);
  EXPECT_EQ(gm->m_TickUpdate.indexOf(*ui, &UIManager::TickUpdate), 1);
  ui->setEnabled(false);
  EXPECT_EQ(gm->m_TickUpdate.count(*ui, &UIManager::TickUpdate), 0u);
  ui->setEnabled(false);
  // The second disable finds nothing to remove and leaves the relay's entry alone.
  EXPECT_EQ(gm->m_TickUpdate.size(), 1u);
  relay->setEnabled(false);
  relay->setEnabled(true);
  ui->setEnabled(true);
  // Both were out of the list, and the relay was enabled first, so the order is the same as at the
  // start.
  EXPECT_EQ(gm->m_TickUpdate.indexOf(*relay, &ControllerInputManager::TickUpdate), 0);
  EXPECT_EQ(gm->m_TickUpdate.indexOf(*ui, &UIManager::TickUpdate), 1);
  ui->setEnabled(false);
  ui->setEnabled(true);
  relay->setEnabled(false);
  relay->setEnabled(true);
  // From [relay, ui], switching the UI off and on gives [relay, ui] again. Switching the relay off
  // and on then gives [ui, relay], because enabling adds at the end.
  EXPECT_EQ(gm->m_TickUpdate.indexOf(*ui, &UIManager::TickUpdate), 0);
  EXPECT_EQ(gm->m_TickUpdate.indexOf(*relay, &ControllerInputManager::TickUpdate), 1);
}

TEST_F(GameManagerTest, FixedTickListRunsEveryPhysicsStepWhileTimeRuns) {
  load(R"({"objects": [
    {"name": "GM", "components": [{"type": "GameManager"}]},
    {"name": "Counter", "components": [{"type": "FixedCounter"}]}
  ]})");
  auto* counter = find<FixedCounter>("Counter");
  engine.frame(0.1f);  // five steps of 0.02 s
  EXPECT_EQ(counter->ticks, 5);
  // With the time scale at 0 no physics time passes, so the same 0.1 s frame makes no steps and
  // the count stays at 5.
  engine.time().timeScale = 0;
  engine.frame(0.1f);
  EXPECT_EQ(counter->ticks, 5);
  // Time runs again, so the count can only stand still below because the counter is disabled.
  engine.time().timeScale = 1;
  counter->setEnabled(false);
  engine.frame(0.1f);
  EXPECT_EQ(counter->ticks, 5);
  EXPECT_TRUE(find<GameManager>("GM")->m_FixedTickUpdate.empty());
}

TEST_F(GameManagerTest, InputRelayMovesRelativeToTheCameraWithJumpAndRun) {
  load(kPlayerScene);
  auto* relay = find<ControllerInputManager>("Player");
  auto* motor = find<RecordingMotor>("Player");
  relay->m_Cam = &engine.find("Cam")->transform();  // looking along +x
  engine.frame();
  // One frame after loading, the game manager's controller is the relay that sits on the player
  // object.
  ASSERT_EQ(find<GameManager>("GM")->Controller.get(), relay);

  // Full stick forward walks at half speed along the camera's flattened forward.
  engine.input().setAxis("Vertical", 1);
  engine.frame();
  // Walking speed is 0.5 and the camera looks along +x, so stick (0, 1) becomes a move of (0.5, 0,
  // 0).
  EXPECT_NEAR(motor->move.x, 0.5f, 1e-4f);
  EXPECT_NEAR(motor->move.z, 0.0f, 1e-4f);
  EXPECT_FALSE(motor->jump);

  // A jump press reaches the character in the frame it goes down, and only then.
  engine.input().injectButton("Jump", true);
  engine.frame();
  EXPECT_TRUE(motor->jump);
  engine.frame();
  // The button has not been released in between, so the jump follows the moment of the press and
  // not the held state.
  EXPECT_FALSE(motor->jump);

  // Run toggles: full speed, then walking again after a second press.
  engine.input().injectButton("Run", true);
  engine.frame();
  EXPECT_NEAR(motor->move.x, 1.0f, 1e-4f);
  // A second press counts only after a release, and the frame below lets the relay see the button
  // up before it goes down again.
  engine.input().injectButton("Run", false);
  engine.frame();
  engine.input().injectButton("Run", true);
  engine.frame();
  EXPECT_NEAR(motor->move.x, 0.5f, 1e-4f);

  // Without a camera the stick moves along the world axes.
  relay->m_Cam = nullptr;
  engine.input().setAxis("Vertical", 0);
  engine.input().setAxis("Horizontal", -1);
  engine.frame();
  // The vertical axis was set back to 0, so only the horizontal one counts: -1 at walking speed is
  // -0.5 along world x.
  EXPECT_NEAR(motor->move.x, -0.5f, 1e-4f);
  EXPECT_NEAR(motor->move.z, 0.0f, 1e-4f);
}

TEST_F(GameManagerTest, SetControllsFalseLeavesTheCharacterStanding) {
  load(kPlayerScene);
  auto* gm = find<GameManager>("GM");
  auto* motor = find<RecordingMotor>("Player");
  engine.frame();
  engine.input().setAxis("Vertical", 1);
  gm->SetControlls(false);
  engine.input().injectButton("Jump", true);
  engine.frame();
  // The stick is still pushed and Jump was pressed in this frame, so the zero move comes from the
  // controls being off. The motor must be handed a zero, or it would go on with its last move.
  EXPECT_EQ(motor->move, Vector3::zero());
  EXPECT_FALSE(motor->jump);
  gm->SetControlls(true);
  engine.frame();
  // The stick was left at 1, so movement returns without new input. This test sets no camera, so
  // forward is world +z at walking speed, 0.5.
  EXPECT_NEAR(motor->move.z, 0.5f, 1e-4f);
}

TEST_F(GameManagerTest, SetPlayerPositionCopiesPositionAndRotationNotScale) {
  load(kPlayerScene);
  auto* gm = find<GameManager>("GM");
  Transform& player = engine.find("Player")->transform();
  // The player and the marker get different scales, 2 and 5, so a copied scale would show up
  // below.
  player.setLocalScale({2, 2, 2});
  GameObject* marker = engine.createObject("Marker");
  marker->transform().setPosition({3, 1, -4});
  marker->transform().setEulerAngles({0, 45, 0});
  marker->transform().setLocalScale({5, 5, 5});
  gm->SetPlayerPosition(&marker->transform());
  EXPECT_EQ(player.position(), Vector3(3, 1, -4));
  EXPECT_NEAR(player.eulerAngles().y, 45.0f, 1e-3f);
  EXPECT_EQ(player.localScale(), Vector3(2, 2, 2));
  // A null target leaves the player where the last call put it.
  gm->SetPlayerPosition(nullptr);
  EXPECT_EQ(player.position(), Vector3(3, 1, -4));
}

}  // namespace
}  // namespace vantrel
