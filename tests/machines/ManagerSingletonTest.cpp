// The managers' singletons: stored per engine (two engines never share a manager), and the
// upward look-ups of the game-flow core (the input relay's view, the UI's vehicle sound) go
// through the stored instance, not through a search for the first active one.
#include <gtest/gtest.h>

#include "support/TestTypes.h"
#include "cinematics/cameras/CameraManager.h"
#include "core/ActivityManager.h"
#include "core/ControllerInputManager.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "machines/SwitchManager.h"
#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

// A manager written on the old pattern: a static slot, claim on creation, Instance() by find.
class CraneManager : public Behaviour {
  VANTREL_TYPE(CraneManager, Behaviour)
 public:
  static inline SingletonSlot<CraneManager> _Instance;
  static CraneManager* Instance() { return _Instance.find(); }
  void awake() override { _Instance.claim(this); }
};
VANTREL_DEFINE_TYPE(CraneManager)
void CraneManager::reflect(TypeBuilder<CraneManager>&) {}

class ManagerSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes();
    registerTypes<CraneManager>();
  }
  static void load(Engine& engine, testing::TempDir& dir, const std::string& json) {
    testing::writeFile(dir.path / "content/missions/Scene.json", json);
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneNow("Scene", LoadMode::Single, &error)) << error;
  }
  template <class T>
  static T* find(Engine& engine, const char* name) {
    GameObject* go = engine.find(name, true);
    return go ? go->getComponent<T>() : nullptr;
  }
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
};

TEST_F(ManagerSingletonTest, TwoEnginesKeepTheirOwnManagers) {
  load(engine, dir, R"({"objects": [
    {"name": "GM", "components": [{"type": "GameManager"}]},
    {"name": "Table", "components": [{"type": "ActivityManager"}]}
  ]})");
  auto* gm = find<GameManager>(engine, "GM");
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->m_InitAllBehavior.size(), 1u);

  // A second engine (as a benchmark or a test beside this one would make) whose scene has
  // managers but no game manager: nothing joins the first engine's lists.
  testing::TempDir otherDir;
  Engine other{testing::configIn(otherDir)};
  load(other, otherDir, R"({"objects": [
    {"name": "Table", "components": [{"type": "ActivityManager"}]},
    {"name": "UI", "components": [{"type": "UIManager"}]}
  ]})");
  EXPECT_EQ(GameManager::Instance(other), nullptr);
  EXPECT_EQ(GameManager::Instance(engine), gm);
  EXPECT_EQ(gm->m_InitAllBehavior.size(), 1u);
  EXPECT_EQ(ActivityManager::Instance(other), find<ActivityManager>(other, "Table"));
  EXPECT_EQ(ActivityManager::Instance(engine), find<ActivityManager>(engine, "Table"));
  other.frame();
  EXPECT_TRUE(gm->m_TickUpdate.empty());
}

TEST_F(ManagerSingletonTest, OldPatternSlotsKeepTheirMeaningPerEngine) {
  load(engine, dir, R"({"objects": [
    {"name": "First", "components": [{"type": "CraneManager"}]},
    {"name": "Second", "components": [{"type": "CraneManager"}]}
  ]})");
  auto* first = find<CraneManager>(engine, "First");
  auto* second = find<CraneManager>(engine, "Second");
  EXPECT_EQ(CraneManager::Instance(), first);  // the first to be created keeps the slot
  EXPECT_EQ(CraneManager::_Instance.get(), first);
  EXPECT_FALSE(CraneManager::_Instance.claim(second));
  CraneManager::_Instance.reset();
  EXPECT_EQ(CraneManager::_Instance.get(), nullptr);
  EXPECT_EQ(CraneManager::Instance(), first);  // find: the first active one, then stored
  // A destroyed instance reads as absent; find goes on to the next.
  engine.destroy(engine.find("First"));
  engine.frame();
  EXPECT_EQ(CraneManager::_Instance.get(engine), nullptr);
  EXPECT_EQ(CraneManager::Instance(), second);

  // A newer engine has its own slot: the old form (no engine) reads the newest engine.
  testing::TempDir otherDir;
  Engine other{testing::configIn(otherDir)};
  EXPECT_EQ(CraneManager::Instance(), nullptr);
  EXPECT_EQ(CraneManager::_Instance.get(engine), second);
}

TEST_F(ManagerSingletonTest, InputRelayTakesItsViewFromTheStoredCameraManager) {
  load(engine, dir, R"({"objects": [
    {"name": "GM", "components": [{"type": "GameManager", "Player": {"ref": "Player:Animator"}}]},
    {"name": "Rig", "components": [{"type": "CameraManager", "CameraBrain": {"ref": "MainBrain:CameraBrain"}}]},
    {"name": "SpareRig", "components": [{"type": "CameraManager", "CameraBrain": {"ref": "SpareBrain:CameraBrain"}}]},
    {"name": "MainBrain", "components": [{"type": "CameraBrain"}]},
    {"name": "SpareBrain", "components": [{"type": "CameraBrain"}]},
    {"name": "Player", "components": [{"type": "Animator"}, {"type": "ControllerInputManager"}]}
  ]})");
  auto* rig = find<CameraManager>(engine, "Rig");
  ASSERT_EQ(CameraManager::Instance(engine), rig);
  // The stored manager's object goes inactive before the relay's first frame: the relay
  // still looks through the stored manager's brain, not the first active manager's.
  engine.find("Rig")->setActive(false);
  engine.frame();
  auto* relay = find<ControllerInputManager>(engine, "Player");
  EXPECT_EQ(relay->m_Cam.get(), &engine.find("MainBrain")->transform());
}

TEST_F(ManagerSingletonTest, PauseSilencesTheStoredSwitchManagersMachine) {
  load(engine, dir, R"({"objects": [
    {"name": "GM", "components": [{"type": "GameManager"}]},
    {"name": "UI", "components": [{"type": "UIManager"}]},
    {"name": "Switch", "components": [{"type": "SwitchManager", "CurrentCar": {"ref": "Truck:VehicleController"}}]},
    {"name": "SpareSwitch", "components": [{"type": "SwitchManager", "CurrentCar": {"ref": "Roller:VehicleController"}}]},
    {"name": "Truck", "components": [{"type": "VehicleController", "AudioParent": {"ref": "TruckSound"}}]},
    {"name": "TruckSound"},
    {"name": "Roller", "components": [{"type": "VehicleController", "AudioParent": {"ref": "RollerSound"}}]},
    {"name": "RollerSound"}
  ]})");
  ASSERT_EQ(SwitchManager::instance.get(engine), find<SwitchManager>(engine, "Switch"));
  engine.find("Switch")->setActive(false);
  engine.frame();
  auto* ui = find<UIManager>(engine, "UI");
  ui->Pause();
  EXPECT_FALSE(engine.find("TruckSound", true)->activeSelf());
  EXPECT_TRUE(engine.find("RollerSound", true)->activeSelf());
  ui->Resume();
  EXPECT_TRUE(engine.find("TruckSound", true)->activeSelf());
}

TEST_F(ManagerSingletonTest, WithoutSwitchManagerPauseStillPauses) {
  load(engine, dir, R"({"objects": [
    {"name": "GM", "components": [{"type": "GameManager"}]},
    {"name": "UI", "components": [{"type": "UIManager"}]}
  ]})");
  engine.frame();
  auto* ui = find<UIManager>(engine, "UI");
  ui->Pause();
  EXPECT_TRUE(ui->IsPause);
  EXPECT_EQ(engine.time().timeScale, 0.0f);
}

}  // namespace
}  // namespace vantrel
