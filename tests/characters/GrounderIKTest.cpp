// The character motor's foot-placement weight: found below the root before the first
// frame, eased towards 1 while grounded and towards 0.5 in the air at 2 per second.
#include <gtest/gtest.h>

#include "characters/CharacterFixture.h"
#include "platform/ik/FootGrounderIK.h"

namespace vantrel {
namespace {

using namespace characters_test;

TEST(GrounderIKTest, MotorEasesTheFootWeightByGroundContact) {
  GuidanceSite site;
  Humanoid h = addHumanoid(site.engine, "Walker", {-15, 0, -15}, standingGrounder(site.engine));
  GameObject* model = site.engine.createObject("Model");
  model->transform().setParent(&h.root->transform(), false);
  auto* feet = model->addComponent<FootGrounderIK>();
  feet->weight = 0;
  site.frames(1);
  auto step = [&](int n, bool jump) {
    for (int i = 0; i < n; ++i) {
      h.motor->Move({0, 0, 0}, jump && i == 0);
      site.engine.frame(1.0f / 60.0f);
    }
  };
  step(15, false);  // grounded: 0 -> 0.5 in a quarter second
  EXPECT_NEAR(feet->weight, 0.5f, 0.02f);
  step(30, false);
  EXPECT_FLOAT_EQ(feet->weight, 1.0f);
  step(6, true);  // airborne after the jump: back towards 0.5
  EXPECT_LT(feet->weight, 1.0f);
  EXPECT_GE(feet->weight, 0.5f);
}

}  // namespace
}  // namespace vantrel
