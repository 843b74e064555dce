// The traffic speed curve: accel² per frame up to the limit (cut after the move), and
// slowing by the inertia factor until the speed falls to minSpeed, where it stops.
#include <gtest/gtest.h>

#include "support/TestTypes.h"
#include "driving/WayPointsScript.h"
#include "platform/runtime/Engine.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

struct Traffic : ::testing::Test {
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  WayPointsScript* bus = nullptr;
  void SetUp() override {
    registerTestTypes();
    bus = engine.createObject("Bus")->addComponent<WayPointsScript>();
    engine.frame(0);  // started, nothing moved
    bus->currentSpeed = 0;
    bus->gameObject().transform().setPosition(Vector3());
  }
};

TEST_F(Traffic, SpeedsUpByAccelSquaredAndReachesTheLimitOnTheSixteenthFrame) {
  for (int frame = 1; frame <= 15; ++frame) {
    bus->accelerate();
    EXPECT_NEAR(bus->currentSpeed, 0.64f * static_cast<float>(frame), 1e-4) << frame;
  }
  bus->accelerate();
  EXPECT_EQ(bus->currentSpeed, 10);
}

TEST_F(Traffic, SlowingFromTheLimitStopsAfterTwentyTwoFrames) {
  bus->currentSpeed = 10;
  bus->functionState = 1;
  for (int frame = 1; frame <= 21; ++frame) {
    bus->slowDown(false);
    EXPECT_GT(bus->currentSpeed, 1) << frame;
    EXPECT_EQ(bus->functionState, 1);
  }
  bus->slowDown(false);
  EXPECT_EQ(bus->currentSpeed, 0);
  EXPECT_EQ(bus->functionState, 0);
  // Stop() is one slowing step that leaves the state alone.
  bus->currentSpeed = 1.05f;
  bus->functionState = 1;
  bus->Stop();
  EXPECT_EQ(bus->currentSpeed, 0);
  EXPECT_EQ(bus->functionState, 1);
}

TEST_F(Traffic, MovesAlongItsOwnForwardAxisByFrameTimeTimesSpeed) {
  bus->gameObject().transform().setEulerAngles(Vector3(0, 90, 0));
  bus->currentSpeed = 9.36f;
  engine.time().deltaTime = 0.5f;
  bus->accelerate();  // 10, then the move, then the cut
  EXPECT_NEAR(bus->gameObject().transform().position().x, 5, 1e-4);
  EXPECT_EQ(bus->currentSpeed, 10);
}

TEST_F(Traffic, NoWaypointsMeansStraightAheadWithoutTurning) {
  bus->WPindexPointer = 3;
  engine.frame();
  EXPECT_EQ(bus->waypoint.get(), nullptr);
  EXPECT_EQ(bus->gameObject().transform().eulerAngles(), Vector3(0, 0, 0));
  EXPECT_GT(bus->gameObject().transform().position().z, 0);
}

}  // namespace
}  // namespace vantrel
