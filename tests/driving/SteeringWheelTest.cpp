// The on-screen steering wheel: its layout, the drag rule that drops steps across the
// horizontal through the centre, the spring-back, the touch area and the drawing pass.
#include <gtest/gtest.h>

#include <cmath>

#include "support/TestTypes.h"
#include "core/PrefKeys.h"
#include "driving/DriveScript.h"
#include "driving/Rotation.h"
#include "platform/assets/Assets.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/ImmediateGui.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Engine.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

struct Wheel : ::testing::Test {
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  Rotation* wheel = nullptr;
  DriveScript* drive = nullptr;

  void SetUp() override {
    registerTestTypes();
    engine.app().setPlatform(PlatformKind::Device);
    engine.app().setScreenSize(1000, 600);
    PrefKeys::setInt(engine.prefs(), PrefKeys::Vehicle, 1);
    GameObject* car = engine.createObject("Car");
    drive = car->addComponent<DriveScript>();
    GameObject* steering = engine.createObject("Steering");
    wheel = steering->addComponent<Rotation>();
    wheel->Vehicle1 = car;
    wheel->touchRectTexture = static_cast<Texture*>(engine.assets().get(typeOf<Texture>(), "wheel"));
    engine.frame();
  }

  // A point on a circle of radius r around the wheel centre at an angle in degrees.
  Vector2 at(float degrees, float r = 100) const {
    const Vector2 o = wheel->center();
    const float a = degrees * mathf::kDeg2Rad;
    return Vector2(o.x + r * std::cos(a), o.y + r * std::sin(a));
  }
};

TEST_F(Wheel, LayoutInTheLowerLeftByScreenSize) {
  EXPECT_NEAR(wheel->stx, 12.5f, 1e-3);
  EXPECT_NEAR(wheel->sty, 325.0f, 1e-3);
  EXPECT_NEAR(wheel->steeringRect.width, 275.0f, 1e-3);
  EXPECT_NEAR(wheel->steeringRect2.x, 12.5f - 112.5f, 1e-3);
  EXPECT_NEAR(wheel->steeringRect2.y, 325.0f - 112.5f, 1e-3);
  EXPECT_NEAR(wheel->steeringRect2.width, 500.0f, 1e-3);
  // Centre measured from the bottom.
  EXPECT_NEAR(wheel->center().x, 150.0f, 1e-3);
  EXPECT_NEAR(wheel->center().y, 600 - 325 - 137.5f, 1e-3);
  EXPECT_EQ(wheel->driveScript.get(), drive);
}

TEST_F(Wheel, DragTurnsWithinAHalfAndDropsStepsAcrossTheHorizontal) {
  // Clockwise on the upper half: 60 -> 30 degrees turns the wheel by +30.
  wheel->OnDown(at(60.5f));
  wheel->OnDrag(at(30.5f));
  EXPECT_NEAR(wheel->total, 30, 1e-3);
  EXPECT_NEAR(drive->steer, 3, 1e-3);
  // Crossing from +10 to -10 is dropped.
  wheel->OnDrag(at(10.5f));
  const float before = wheel->total;
  wheel->OnDrag(at(-10.5f));
  EXPECT_NEAR(wheel->total, before, 1e-3);
  // Lower half: -10 -> -40 turns by +30 again.
  wheel->OnDrag(at(-40.5f));
  EXPECT_NEAR(wheel->total, before + 30, 1e-3);
}

TEST_F(Wheel, AFullCircleTurnsLessThanAFullTurn) {
  wheel->total = -150;
  wheel->OnDown(at(179.5f));
  for (int a = 175; a > -180; a -= 5) wheel->OnDrag(at(static_cast<float>(a) + 0.5f));
  wheel->OnDrag(at(179.5f));
  const float turned = wheel->total + 150;
  EXPECT_GT(turned, 300);
  EXPECT_LT(turned, 360);
}

TEST_F(Wheel, TheTurnIsLimitedTo270SoTheFrontWheelsTo27) {
  wheel->total = 300;
  wheel->OnDown(at(10.5f));
  wheel->OnDrag(at(5.5f));
  EXPECT_NEAR(wheel->total, 275, 1e-3);  // limited first, then this step's 5
  wheel->OnDrag(at(1.5f));
  EXPECT_NEAR(wheel->total, 270 + 4, 1e-3);
  EXPECT_NEAR(drive->steer, 27.4f, 1e-3);
  wheel->isPaused = true;
  engine.frame();  // the drawing pass limits it again
  EXPECT_EQ(wheel->total, 270);
  // The other end, on the lower half.
  wheel->total = -300;
  wheel->OnDown(at(-10.5f));
  wheel->OnDrag(at(-5.5f));
  EXPECT_NEAR(wheel->total, -275, 1e-3);
  EXPECT_NEAR(drive->steer, -27.5f, 1e-3);
}

TEST_F(Wheel, ReleasedItSpringsBackInProportionToTheScreenWidth) {
  wheel->total = 100;
  wheel->OnUp();
  for (int i = 1; i <= 5; ++i) {
    engine.frame();
    EXPECT_NEAR(wheel->total, 100 - 17.5f * static_cast<float>(i), 1e-3) << i;
  }
  engine.frame();
  EXPECT_EQ(wheel->total, 0);
  EXPECT_FALSE(wheel->isMouseUp);
  EXPECT_EQ(drive->steer, 0);
}

TEST_F(Wheel, OnlyATouchThatBeganInsideTheAreaTurnsIt) {
  Input& in = engine.input();
  // Began outside (right half of the screen), moved inside: nothing.
  in.injectTouch(1, TouchPhase::Began, Vector2(900, 300));
  engine.frame();
  in.injectTouch(1, TouchPhase::Moved, at(60));
  engine.frame();
  in.injectTouch(1, TouchPhase::Moved, at(30));
  engine.frame();
  // It may nudge the wheel, but never holds it: the wheel springs straight back.
  EXPECT_TRUE(wheel->isMouseUp);
  in.injectTouch(1, TouchPhase::Ended, at(30));
  for (int i = 0; i < 4; ++i) engine.frame();
  EXPECT_EQ(wheel->total, 0);
  // Began inside: it turns as it moves inside.
  in.injectTouch(2, TouchPhase::Began, at(60.5f));
  engine.frame();
  in.injectTouch(2, TouchPhase::Moved, at(30.5f));
  engine.frame();
  EXPECT_NEAR(wheel->total, 30, 1e-3);
  EXPECT_FALSE(wheel->isMouseUp);
}

TEST_F(Wheel, ASecondFingerTakesTheWheelOver) {
  Input& in = engine.input();
  in.injectTouch(1, TouchPhase::Began, at(60));
  engine.frame();
  in.injectTouch(1, TouchPhase::Stationary, at(60));
  in.injectTouch(2, TouchPhase::Began, at(40));
  engine.frame();
  EXPECT_EQ(wheel->steeringTouchPoint, 1);
  in.injectTouch(1, TouchPhase::Ended, at(60));
  in.injectTouch(2, TouchPhase::Stationary, at(40));
  engine.frame();
  EXPECT_FALSE(wheel->isMouseUp);
}

TEST_F(Wheel, PausedItKeepsItsState) {
  wheel->total = 50;
  wheel->OnUp();
  wheel->Pause(true);
  engine.frame();
  EXPECT_EQ(wheel->total, 50);
  wheel->Pause(false);
  engine.frame();
  EXPECT_NEAR(wheel->total, 50 - 17.5f, 1e-3);
}

TEST_F(Wheel, DrawnRotatedAboutItsCentreInTopLeftPixels) {
  wheel->total = 45;
  wheel->isPaused = true;
  engine.frame();
  ImmediateGui* gui = ImmediateGui::find(engine);
  ASSERT_NE(gui, nullptr);
  ASSERT_EQ(gui->drawn().size(), 1u);
  const GuiDrawCommand& c = gui->drawn()[0];
  EXPECT_EQ(c.texture.get(), wheel->touchRectTexture.get());
  EXPECT_EQ(c.rotation, 45);
  EXPECT_EQ(c.depth, 2);
  EXPECT_NEAR(c.pivot.x, 12.5f + 137.5f, 1e-3);
  EXPECT_NEAR(c.pivot.y, 325.0f + 137.5f, 1e-3);
  EXPECT_NEAR(c.rect.x, 12.5f, 1e-3);
  // Gone with its object.
  engine.destroy(&wheel->gameObject());
  engine.frame();
  engine.frame();
  EXPECT_TRUE(gui->drawn().empty());
}

TEST_F(Wheel, WithoutAVehicleTheTurnStillCounts) {
  PrefKeys::setInt(engine.prefs(), PrefKeys::Vehicle, 2);
  wheel->driveScript = nullptr;
  wheel->isPaused = true;
  engine.frame();  // the look-up finds nothing for vehicle 2
  wheel->OnDown(at(60.5f));
  wheel->OnDrag(at(30.5f));
  EXPECT_NEAR(wheel->total, 30, 1e-3);
  EXPECT_EQ(drive->steer, 0);
}

}  // namespace
}  // namespace vantrel
