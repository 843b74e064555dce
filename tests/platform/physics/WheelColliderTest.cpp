#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/math/Mathf.h"

namespace vantrel::testing {
namespace {

class WheelColliderTest : public PhysicsFixture {
 protected:
  static constexpr float kRadius = 0.4f;

  void SetUp() override {
    ground = box("Ground", {0, -0.5f, 0}, {200, 1, 200});
    car = box("Car", {0, 1, 0}, {1.6f, 0.5f, 3.6f});
    body = car->addComponent<RigidBody>();
    body->mass = 100;
    const Vector3 corners[] = {{-0.9f, 0, 1.5f}, {0.9f, 0, 1.5f}, {-0.9f, 0, -1.5f}, {0.9f, 0, -1.5f}};
    const char* names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    for (int i = 0; i < 4; ++i) {
      GameObject* go = object(names[i], corners[i] + Vector3(0, 1, 0));
      go->transform().setParent(&car->transform());
      wheels[i] = go->addComponent<WheelCollider>();
      wheels[i]->radius = kRadius;
    }
  }
  void drive(float torque) {
    wheels[2]->motorTorque = torque;
    wheels[3]->motorTorque = torque;
  }
  float expectedRpm(float speed) const { return speed / kRadius * 60 / (2 * mathf::kPi); }

  GameObject* ground = nullptr;
  GameObject* car = nullptr;
  RigidBody* body = nullptr;
  WheelCollider* wheels[4] = {};
};

TEST_F(WheelColliderTest, RestingWheelsReportTheGroundAndNoSpin) {
  steps(150);
  for (WheelCollider* w : wheels) {
    SCOPED_TRACE(w->gameObject().name());
    WheelHit hit;
    ASSERT_TRUE(w->getGroundHit(&hit));
    EXPECT_EQ(hit.collider, ground->getComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
    EXPECT_TRUE(approx(hit.normal, Vector3::up(), 1e-3f));
    EXPECT_NEAR(hit.force, 100 * 9.81f / 4, 30.0f);
    EXPECT_NEAR(w->rpm(), 0.0f, 0.5f);
  }
  // Held up by the springs: the chassis (0.25 m below its centre) floats above the ground.
  EXPECT_GT(car->transform().position().y, 0.55f);
  EXPECT_LT(car->transform().position().y, 0.7f);
}

// A "Camera Only" solid under the wheels is not ground: they reach through it to the real
// ground, and the car rests as it does without it.
TEST_F(WheelColliderTest, WheelsRollThroughCameraOnlySolids) {
  GameObject* heap = box("Heap", {0, 0.3f, 0}, {4, 0.6f, 6}, layers::kCameraOnly);
  steps(150);
  for (WheelCollider* w : wheels) {
    SCOPED_TRACE(w->gameObject().name());
    WheelHit hit;
    ASSERT_TRUE(w->getGroundHit(&hit));
    EXPECT_EQ(hit.collider, ground->getComponent<Collider>());
    EXPECT_NE(hit.collider, heap->getComponent<Collider>());
  }
  EXPECT_LT(car->transform().position().y, 0.7f);
}

TEST_F(WheelColliderTest, MotorTorqueDrivesForwardAndRpmFollowsTheSpeed) {
  steps(50);
  drive(50);
  steps(50);
  const float speed = Vector3::dot(body->velocity(), car->transform().forward());
  EXPECT_GT(speed, 1.0f);
  EXPECT_GT(car->transform().position().z, 0.5f);
  for (WheelCollider* w : wheels) {
    SCOPED_TRACE(w->gameObject().name());
    EXPECT_NEAR(w->rpm(), expectedRpm(speed), 0.1f * expectedRpm(speed));
    // Rolling straight, the tyres grip: no sideways slide at all (skid marks key on it).
    EXPECT_EQ(w->groundHit()->sidewaysSlip, 0.0f);
  }
  // The brake brings it to a stop and the wheels with it.
  drive(0);
  for (WheelCollider* w : wheels) w->brakeTorque = 500;
  steps(100);
  EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.05f);
  EXPECT_NEAR(wheels[2]->rpm(), 0.0f, 1.0f);
}

TEST_F(WheelColliderTest, WithoutDampingAReleasedCarRollsOn) {
  for (WheelCollider* w : wheels) w->wheelDampingRate = 0;
  steps(50);
  drive(80);
  steps(100);
  const float top = Vector3::dot(body->velocity(), car->transform().forward());
  ASSERT_GT(top, 2.5f);
  drive(0);
  steps(200);
  EXPECT_GT(Vector3::dot(body->velocity(), car->transform().forward()), 0.8f * top);
}

TEST_F(WheelColliderTest, WheelDampingSlowsAReleasedCarToAStopWithoutReversing) {
  for (WheelCollider* w : wheels) w->wheelDampingRate = 8;
  steps(50);
  drive(80);
  steps(100);
  ASSERT_GT(Vector3::dot(body->velocity(), car->transform().forward()), 1.0f);
  drive(0);
  steps(200);
  const float speed = Vector3::dot(body->velocity(), car->transform().forward());
  EXPECT_LT(speed, 0.3f);
  EXPECT_GT(speed, -0.05f);  // damping never drives it backwards
  EXPECT_NEAR(wheels[2]->rpm(), 0.0f, 5.0f);
  // In the air a damped wheel spins down by itself.
  car->transform().setPosition({0, 20, 0});
  body->isKinematic = true;
  wheels[2]->motorTorque = 30;
  steps(10);
  wheels[2]->motorTorque = 0;
  const float spinning = wheels[2]->rpm();
  ASSERT_GT(spinning, 10.0f);
  steps(100);
  EXPECT_LT(wheels[2]->rpm(), 0.5f * spinning);
}

TEST_F(WheelColliderTest, SteeringTurnsTheCarAndSideSlipShowsWhileSliding) {
  steps(50);
  wheels[0]->steerAngle = wheels[1]->steerAngle = 25;
  drive(50);
  steps(100);
  EXPECT_GT(car->transform().position().x, 0.2f);           // turned to the right
  EXPECT_GT(car->transform().eulerAngles().y, 5.0f);
  // A shove to the side: the tyres slide sideways (the part of the sideways speed their grip
  // cannot take away in a step), then grip again.
  drive(0);
  wheels[0]->steerAngle = wheels[1]->steerAngle = 0;
  steps(100);
  body->setVelocity(body->velocity() + car->transform().right() * 3);
  steps(1);
  EXPECT_GT(wheels[0]->groundHit()->sidewaysSlip, 0.4f);
  steps(50);
  EXPECT_LT(std::fabs(wheels[0]->groundHit()->sidewaysSlip), 0.05f);
}

TEST_F(WheelColliderTest, AWheelInTheAirHasNoHitAndSpinsUpUnderTorque) {
  car->transform().setPosition({0, 20, 0});
  body->isKinematic = true;
  for (WheelCollider* w : wheels) w->wheelDampingRate = 0;  // the spin-up alone
  drive(10);
  steps(10);
  EXPECT_FALSE(wheels[2]->isGrounded());
  EXPECT_FALSE(wheels[2]->groundHit().has_value());
  // 10 N m on 0.5 * 20 kg * 0.4^2 = 1.6 kg m^2 for 0.2 s: 1.25 rad/s.
  EXPECT_NEAR(wheels[2]->rpm(), 1.25f * 60 / (2 * mathf::kPi), 0.1f);
  EXPECT_NEAR(wheels[0]->rpm(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace vantrel::testing
