#include <gtest/gtest.h>

#include "platform/cameras/CameraBrain.h"
#include "platform/cameras/ChaseCamera.h"
#include "platform/cameras/OrbitCamera.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "../physics/PhysicsFixture.h"

namespace vantrel {
namespace {

// A target at the origin with its own body and collider (a character or a machine), and an
// orbit camera 6 m behind it (heading 0: the camera sits on the -z side, 1 m above the
// pivot's height at pitch 0). The collider's pivot is 1 m above the target.
class CameraColliderTest : public testing::PhysicsFixture {
 protected:
  CameraColliderTest() {
    target = box("Target", {0, 0, 0}, {1, 2, 1});
    target->addComponent<RigidBody>()->isKinematic = true;
    GameObject* cam = object("Orbit", {0, 0, -10});
    orbit = cam->addComponent<OrbitCamera>();
    orbit->Follow = &target->transform();
    orbit->xAxis.inputAxisName.clear();
    orbit->yAxis.inputAxisName.clear();
    orbit->bottomPitch = orbit->topPitch = 0;  // level: the view ray runs along -z at y 0
    orbit->collider.pivotHeight = 0;
    GameObject* main = object("Main Camera", {0, 0, 0});
    main->addComponent<Camera>();
    main->addComponent<CameraBrain>()->defaultBlend = BlendDefinition{BlendDefinition::Style::Cut, 0};
  }
  // How far the camera is from the pivot.
  float distance() const { return (orbit->state().position - Vector3(0, 0, 0)).magnitude(); }

  GameObject* target = nullptr;
  OrbitCamera* orbit = nullptr;
};

TEST_F(CameraColliderTest, AWallInTheWayPullsTheCameraInAtOnceAndItEasesBackOutWhenItGoes) {
  steps(2);
  EXPECT_NEAR(distance(), 6, 1e-3);  // nothing in the way
  GameObject* wall = box("Wall", {0, 0, -3}, {4, 4, 0.2f});
  steps(1);
  // In front of the wall's near face (z -2.9) by the camera's radius.
  EXPECT_NEAR(orbit->state().position.z, -2.9f + orbit->collider.cameraRadius, 1e-2);
  EXPECT_NEAR(orbit->state().position.x, 0, 1e-4);  // still on the view ray
  wall->setActive(false);
  steps(1);
  const float first = distance();
  EXPECT_GT(first, 2.7f);
  EXPECT_LT(first, 5.0f);  // eases out, no jump
  steps(25);  // half a second
  EXPECT_GT(distance(), first);
  steps(100);
  EXPECT_NEAR(distance(), 6, 1e-2);
}

// What does not block the view: the target's own colliders (a child of its body), trigger
// volumes, layers outside collideAgainst; a collider off to the side is outside the rays.
TEST_F(CameraColliderTest, OwnCollidersTriggersOtherLayersAndSideObjectsDoNotBlock) {
  GameObject* own = box("Bucket", {0, 0, -3}, {1, 1, 1});
  own->transform().setParent(&target->transform());
  box("Volume", {0, 0, -4}, {4, 4, 0.2f}, 0, true);
  box("Glass", {0, 0, -5}, {4, 4, 0.2f}, 9);
  box("Pole", {2, 0, -4}, {0.2f, 4, 0.2f});
  orbit->collider.collideAgainst = layers::kDefaultRaycastLayers & ~layers::mask(9);
  steps(2);
  EXPECT_NEAR(distance(), 6, 1e-3);
  orbit->collider.collideAgainst = layers::kDefaultRaycastLayers;  // now the glass counts
  steps(1);
  EXPECT_NEAR(orbit->state().position.z, -4.9f + orbit->collider.cameraRadius, 1e-2);
}

TEST_F(CameraColliderTest, TheCameraNeverComesNearerThanTheMinimumDistanceAndOffTurnsItOff) {
  orbit->collider.minimumDistance = 1.5f;
  box("Wall", {0, 0, -0.8f}, {4, 4, 0.2f});
  steps(1);
  EXPECT_NEAR(distance(), 1.5f, 1e-3);
  orbit->collider.enabled = false;
  steps(1);
  EXPECT_NEAR(distance(), 6, 1e-3);
}

// A side ray catches a post that the centre ray passes: the picture's edge stays out of it.
TEST_F(CameraColliderTest, AnEdgeOfThePictureInAPostPullsTheCameraIn) {
  box("Post", {0.25f, 0, -4}, {0.1f, 4, 0.1f});
  steps(1);
  EXPECT_LT(distance(), 4.0f);
  EXPECT_GE(distance(), orbit->collider.minimumDistance);
}

TEST_F(CameraColliderTest, TheChaseCameraComesInFrontOfAPileBehindTheMachine) {
  orbit->gameObject().setActive(false);
  auto* chase = object("Chase", {0, 0, 0})->addComponent<ChaseCamera>();
  chase->Follow = &target->transform();
  chase->distance = 9;
  chase->height = 0;
  chase->collider.pivotHeight = 0;
  box("Pile", {0, 0, -5}, {6, 4, 1});
  steps(1);
  EXPECT_NEAR(chase->state().position.z, -4.5f + chase->collider.cameraRadius, 1e-2);
  EXPECT_NEAR(chase->state().position.y, 0, 1e-3);
}

// A "Camera Only" solid (what a soil heap carries) keeps the camera out, and nothing else
// feels it: a falling body passes through, a kinematic volume moved into it reports no
// trigger, and a ray with the default mask goes through to the wall behind.
TEST_F(CameraColliderTest, ACameraOnlySolidBlocksTheCameraAndNothingElse) {
  GameObject* heap = box("Heap", {0, 0, -3}, {4, 4, 0.5f}, layers::kCameraOnly);
  auto* recorder = heap->addComponent<testing::CallRecorder>();
  GameObject* wall = box("Wall", {0, 0, -8}, {4, 4, 0.2f});
  GameObject* falling = ball("Ball", {0, 3, -3}, 0.2f);
  GameObject* volume = box("Volume", {0, 3, -3}, {0.5f, 0.5f, 0.5f}, 0, true);
  volume->addComponent<RigidBody>()->isKinematic = true;
  steps(1);
  EXPECT_NEAR(orbit->state().position.z, -2.75f + orbit->collider.cameraRadius, 1e-2);
  volume->transform().setPosition({0, 0, -3});
  steps(60);
  EXPECT_LT(falling->transform().position().y, -2.5f);
  EXPECT_TRUE(recorder->calls.empty());
  auto hit = physics().raycast(Vector3(0, 0, -1), Vector3(0, 0, -1), 20, layers::kDefaultRaycastLayers, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->gameObject(), wall);
}

}  // namespace
}  // namespace vantrel
