// The camera's projection and screen rays: what a touch at a pixel aims at.
#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/components/ComponentTestEngine.h"

namespace vantrel {
namespace {

using components_test::QuietEngine;

// The default tolerance of a thousandth absorbs float rounding in the trigonometry and matrix
// work. Callers comparing pixels pass a wider one, because there the numbers run into the
// hundreds.
void expectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// An 800 by 400 screen gives aspect 2, and a field of view of 90 makes the half height equal to
// the depth. The expected values below are worked out from these two numbers.
struct CameraProjection : ::testing::Test {
  QuietEngine q;
  Camera* cam = nullptr;
  void SetUp() override {
    q.engine.app().setScreenSize(800, 400);
    GameObject* go = q.engine.createObject("Cam");
    cam = go->addComponent<Camera>();
    cam->fieldOfView = 90;
  }
};

TEST_F(CameraProjection, ScreenCentreLooksAlongForwardFromTheNearPlane) {
  cam->transform().setPosition({1, 2, 3});
  // A yaw of 90 turns the default forward +Z to +X, so the near plane offset lands on x alone.
  cam->transform().setEulerAngles({0, 90, 0});  // facing +X
  Ray r = cam->screenPointToRay(Vector2(400, 200));
  expectNear(r.direction, {1, 0, 0});
  expectNear(r.origin, {1 + cam->nearClipPlane, 2, 3});
}

TEST_F(CameraProjection, CornersFollowFieldOfViewAndAspect) {
  // fov 90: at distance d the half height is d; the aspect 2 makes the half width 2d.
  struct Case {
    // Pixel y grows upwards: y 400 maps to positive world y and y 0 to negative.
    Vector2 pixel;
    Vector3 atTen;
  } cases[] = {
      {{800, 400}, {20, 10, 10}},
      {{0, 0}, {-20, -10, 10}},
      {{0, 400}, {-20, 10, 10}},
      {{600, 200}, {10, 0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixel.x << "," << c.pixel.y);
    Ray r = cam->screenPointToRay(c.pixel);
    // The ray starts on the near plane and runs slantwise, so the distance to the plane z = 10 is
    // the remaining depth divided by the z part of the direction, not simply 10.
    const float t = (10 - r.origin.z) / r.direction.z;
    expectNear(r.getPoint(t), c.atTen);
    // The third component is depth along the camera's forward axis, not length along the ray. A
    // corner at depth 10 is therefore further than 10 from the camera.
    expectNear(cam->screenToWorldPoint({c.pixel.x, c.pixel.y, 10}), c.atTen);
    expectNear(cam->worldToScreenPoint(c.atTen), {c.pixel.x, c.pixel.y, 10}, 0.05f);
  }
}

// Position and all three rotation axes are non-zero, so a swapped axis or a wrong rotation order
// cannot cancel out.
TEST_F(CameraProjection, WorldToScreenAndBackFromATurnedCamera) {
  cam->transform().setPosition({-4, 5, 2});
  cam->transform().setRotation(Quaternion::euler({20, -35, 10}));
  const Vector3 world{3, 1, 9};
  const Vector3 screen = cam->worldToScreenPoint(world);
  expectNear(cam->screenToWorldPoint(screen), world);
  Ray r = cam->screenPointToRay(screen);
  // Projecting onto the direction gives the nearest point of the ray, provided the direction has
  // unit length. That point equals the world point only if the ray passes through it.
  const float along = Vector3::dot(world - r.origin, r.direction);
  expectNear(r.getPoint(along), world);
}

TEST_F(CameraProjection, OrthographicRaysAreParallel) {
  cam->orthographic = true;
  // The size is half the view height: 5 up and down, and with aspect 2, 10 to each side.
  cam->orthographicSize = 5;
  Ray a = cam->screenPointToRay(Vector2(0, 0));
  Ray b = cam->screenPointToRay(Vector2(800, 400));
  expectNear(a.direction, {0, 0, 1});
  expectNear(b.direction, {0, 0, 1});
  expectNear(a.origin, {-10, -5, cam->nearClipPlane});
  expectNear(b.origin, {10, 5, cam->nearClipPlane});
}

TEST_F(CameraProjection, ScreenSizeChangesAreSeenAtOnce) {
  // The camera already exists here, so a size or aspect cached at creation would fail. On a square
  // screen the top right corner at depth 1 is (1, 1, 1).
  q.engine.app().setScreenSize(1000, 1000);
  EXPECT_EQ(cam->pixelWidth(), 1000);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  expectNear(cam->screenToWorldPoint({1000, 1000, 1}), {1, 1, 1});
}

TEST_F(CameraProjection, ATouchOnAColliderOnScreenHitsIt) {
  cam->transform().setPosition({0, 3, -2});
  cam->transform().setEulerAngles({10, 15, 0});
  GameObject* pedal = q.engine.createObject("Pedal");
  pedal->addComponent<BoxCollider>()->size = {1, 1, 1};
  pedal->transform().setPosition({3, 1, 9});
  // Only x and y go into the ray. The depth is dropped, as a touch has none, and the raycast has
  // to find it again.
  const Vector3 onScreen = cam->worldToScreenPoint({3, 1, 9});
  Physics& physics = Physics::of(q.engine);
  auto hit = physics.raycast(cam->screenPointToRay(Vector2(onScreen.x, onScreen.y)));
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), pedal);
  // Forty pixels to the side of a box that covers fewer than that misses it.
  EXPECT_FALSE(physics.raycast(cam->screenPointToRay(Vector2(onScreen.x + 40, onScreen.y))));
}

}  // namespace
}  // namespace vantrel
