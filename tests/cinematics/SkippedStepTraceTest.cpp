// A step with a missing reference does nothing; the log says so only when the skipped-step
// trace is on, in one line naming the object, the behaviour, the step and what is missing.
#include <gtest/gtest.h>

#include "cinematics/cameras/CameraManager.h"
#include "platform/cameras/CameraBrain.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

TEST(SkippedStepTraceTest, MissingReferencesAreTracedOnlyWhenAsked) {
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  GameObject* rig = engine.createObject("Rig");
  auto* manager = rig->addComponent<CameraManager>();
  manager->InitFromGameManager = false;
  engine.frame();
  engine.log().clear();

  // Off by default: the steps do nothing and the game's log stays as it is.
  manager->Shake();
  manager->CameraRotateTo(30);
  EXPECT_TRUE(engine.log().lines().empty());

  engine.log().setTraceSkippedSteps(true);
  manager->Shake();
  manager->BlendModeChange(BlendDefinition{});
  EXPECT_EQ(engine.log().lines(), (std::vector<std::string>{
                                      "Skipped: Rig CameraManager.Shake: no DefaultCameraShaker",
                                      "Skipped: Rig CameraManager.BlendModeChange: no CameraBrain",
                                  }));

  // With the reference there, the step runs and nothing is traced.
  engine.log().clear();
  GameObject* brainObject = engine.createObject("Brain");
  manager->CameraBrain = brainObject->addComponent<CameraBrain>();
  manager->ChangeCameraUpdateMode(CameraBrain::UpdateMethod::ManualUpdate);
  EXPECT_EQ(manager->CameraBrain->updateMethod, CameraBrain::UpdateMethod::ManualUpdate);
  EXPECT_TRUE(engine.log().lines().empty());
}

}  // namespace
}  // namespace vantrel
