// Small object behaviours whose exact numbers matter: turn order, the limp figure's strict
// comparison, tyres that spin only while the car moves forward, the float range.
#include <gtest/gtest.h>

#include "support/TestTypes.h"
#include "cinematics/objects/CharacterAbility.h"
#include "cinematics/objects/MinMax.h"
#include "cinematics/objects/ObjectRotation.h"
#include "cinematics/objects/RagDoll.h"
#include "cinematics/objects/RotateAround.h"
#include "platform/anim/Animator.h"
#include "platform/components/ComponentTestEngine.h"
#include "platform/physics/IVehicleController.h"
#include "platform/content/FieldPath.h"
#include "platform/scene/GameObject.h"

namespace vantrel {
namespace {

using components_test::QuietEngine;

class FakeCar : public Behaviour, public IVehicleController {
 public:
  float speed = 0;
  float currentSpeed() const override { return speed; }
};

bool nearlySame(Quaternion a, Quaternion b) { return std::fabs(Quaternion::dot(a, b)) > 1 - 1e-5f; }

struct SmallObjects : ::testing::Test {
  QuietEngine q;
  void SetUp() override { registerTestTypes(); }
};

TEST_F(SmallObjects, ObjectRotationTurnsAboutXThenTheNewYThenTheNewZ) {
  auto* spin = q.engine.createObject("Spinner")->addComponent<ObjectRotation>();
  spin->speed = 90;
  spin->x = spin->y = spin->z = true;
  q.frames(1, 0.25f);  // 22.5 degrees about each axis
  const Quaternion expected = Quaternion::angleAxis(22.5f, Vector3::right()) *
                              Quaternion::angleAxis(22.5f, Vector3::up()) *
                              Quaternion::angleAxis(22.5f, Vector3::forward());
  EXPECT_TRUE(nearlySame(spin->transform().rotation(), expected));
  // Not the engine's Euler order (Z, X, Y), which would be another rotation.
  EXPECT_FALSE(nearlySame(spin->transform().rotation(), Quaternion::euler(22.5f, 22.5f, 22.5f)));
}

TEST_F(SmallObjects, RagDollWaitsForTheCounterToPassItsTimeStrictly) {
  GameObject* go = q.engine.createObject("Figure");
  auto* animator = go->addComponent<Animator>();
  go->addComponent<RagDoll>();
  q.frames(1, 0);  // start draws the time; no time passes
  FieldSlot slot;
  std::string why;
  ASSERT_TRUE(resolveFieldPath(*go, "RagDoll.time", false, &slot, &why)) << why;
  const float time = slot.get().asFloat();
  EXPECT_GE(time, 1.0f);
  EXPECT_LE(time, 4.0f);
  q.engine.time().maximumDeltaTime = 10;
  q.frames(1, time);  // the counter equals the time: still animated
  EXPECT_TRUE(animator->enabled());
  q.frames(1, 0.001f);
  EXPECT_FALSE(animator->enabled());
}

TEST_F(SmallObjects, TiresSpinOnlyWhileTheCarGoesForwardFasterThanATenth) {
  GameObject* machine = q.engine.createObject("Roller");
  auto* car = machine->addComponent<FakeCar>();
  auto* spinner = machine->addComponent<RotateAround>();
  GameObject* tire = q.engine.createObject("Tire");
  spinner->Tires = {Ref<Transform>(&tire->transform()), Ref<Transform>()};  // a missing tyre is skipped
  spinner->CurrentCar = car;
  struct Case {
    float carSpeed, frameTime, degrees;
  } cases[] = {
      {0.1f, 0.01f, 0},    // not above 0.1
      {-3, 0.01f, 0},      // reversing
      {2, 0.01f, 6},       // Lerp(0, 120, 5 x 0.01)
      {2, 0.3f, 120},      // factor clamped to 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carSpeed);
    tire->transform().setLocalRotation(Quaternion::identity());
    car->speed = c.carSpeed;
    q.frames(1, c.frameTime);
    EXPECT_TRUE(nearlySame(tire->transform().localRotation(), Quaternion::angleAxis(c.degrees, Vector3::right())));
  }
  spinner->CurrentCar = nullptr;  // no car: stands still
  tire->transform().setLocalRotation(Quaternion::identity());
  q.frames(1, 0.1f);
  EXPECT_TRUE(nearlySame(tire->transform().localRotation(), Quaternion::identity()));
}

TEST_F(SmallObjects, MinMaxDrawsInsideItsRangeAndClamps) {
  MinMax range(2, 3);
  EXPECT_FLOAT_EQ(range.Clamp(5), 3);
  EXPECT_FLOAT_EQ(range.Clamp(-1), 2);
  EXPECT_FLOAT_EQ(range.Clamp(2.5f), 2.5f);
  for (int i = 0; i < 200; ++i) {
    const float v = range.RandomValue();
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 3.0f);
  }
  range.Max(2);
  EXPECT_FLOAT_EQ(range.RandomValue(), 2);
}

TEST_F(SmallObjects, SwimmingMoveWritesItsLine) {
  Swiming swim;
  CharacterAbility& ability = swim;
  ability.Move();
  EXPECT_EQ(q.engine.log().lines().back(), "Swiming");
}

}  // namespace
}  // namespace vantrel
