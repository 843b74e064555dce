// The vehicle's contacts: running into a "Hardle" makes the device vibrate once; entering
// a "DisableArrow" trigger hides the guidance arrow; other contacts do neither.
#include <gtest/gtest.h>

#include "support/TestTypes.h"
#include "driving/DriveScript.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Engine.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

TEST(VehicleContacts, ObstaclesVibrateAndArrowTriggersHideTheArrow) {
  registerTestTypes();
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  engine.app().setPlatform(PlatformKind::Device);
  GameObject* car = engine.createObject("Car");
  car->transform().setPosition(Vector3(0, 0.5f, 0));
  car->addComponent<BoxCollider>();
  auto* body = car->addComponent<RigidBody>();
  body->useGravity = false;
  auto* drive = car->addComponent<DriveScript>();
  GameObject* arrow = engine.createObject("Arrow");
  drive->arrow = arrow;

  auto box = [&](const char* name, const char* tag, Vector3 at, bool trigger) {
    GameObject* go = engine.createObject(name);
    go->setTag(tag);
    go->transform().setPosition(at);
    go->addComponent<BoxCollider>()->isTrigger = trigger;
    return go;
  };
  box("Cone", "Untagged", Vector3(0, 0.5f, 3), false);
  box("Gate", "DisableArrow", Vector3(0, 0.5f, 6), true);
  box("Rock", "Hardle", Vector3(0, 0.5f, 9), false);

  body->setVelocity(Vector3(0, 0, 6));
  for (int i = 0; i < 40 && engine.app().vibrateCount() == 0; ++i) engine.frame(0.02f);
  // The cone was hit first and made nothing vibrate; push on through it to the rock.
  EXPECT_EQ(engine.app().vibrateCount(), 0);
  car->transform().setPosition(Vector3(0, 0.5f, 4.5f));
  body->setVelocity(Vector3(0, 0, 6));
  for (int i = 0; i < 60 && engine.app().vibrateCount() == 0; ++i) engine.frame(0.02f);
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_EQ(engine.app().vibrateCount(), 1);
}

}  // namespace
}  // namespace vantrel
