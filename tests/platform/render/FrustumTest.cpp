// Skipping objects outside a view: which spheres a clip-space volume may draw, and spheres
// that hold a mesh's vertices wherever its matrix puts them.
#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/render/Frustum.h"

namespace vantrel {
namespace {

// Depth 0..1 projections turned into OpenGL's clip space (depth -w..w), as the renderer does.
Matrix4x4 glClip(Matrix4x4 p) {
  for (int c = 0; c < 4; ++c) p.m[c * 4 + 2] = 2 * p.m[c * 4 + 2] - p.m[c * 4 + 3];
  return p;
}

struct SphereCase {
  const char* what;
  Vector3 centre;
  float radius;
  bool drawn;
};

// A camera at the origin looking down +Z: 90 degrees up and down, square, from 1 to 100 m.
TEST(Frustum, PerspectiveViewKeepsWhatCanReachThePicture) {
  const Frustum f = Frustum::ofClip(glClip(Matrix4x4::perspective(90, 1, 1, 100)));
  const SphereCase cases[] = {
      {"straight ahead", {0, 0, 10}, 1, true},
      {"behind the camera", {0, 0, -5}, 1, false},
      {"behind but reaching past the near plane", {0, 0, -1}, 2.5f, true},
      {"beyond the far plane", {0, 0, 105}, 2, false},
      {"straddling the far plane", {0, 0, 101}, 2, true},
      {"left of the view", {-20, 0, 10}, 1, false},
      {"straddling the left edge", {-10.5f, 0, 10}, 1, true},
      {"above the view", {0, 30, 10}, 5, false},
      {"touching the right edge from outside", {10 + 1.41421f, 0, 10}, 1, true},
      {"a hair further than touching", {10 + 1.5f, 0, 10}, 1, false},
      {"huge, holding the camera", {0, 0, 0}, 500, true},
  };
  for (const SphereCase& c : cases) EXPECT_EQ(f.mayContain({c.centre, c.radius}), c.drawn) << c.what;
  EXPECT_FALSE(f.mayContain(BoundingSphere{})) << "an empty mesh";
}

// The sun's shadow box: an orthographic view, x and y within 10 m, depth 0..50 m.
TEST(Frustum, OrthographicBoxKeepsItsCastersOnly) {
  const Frustum f = Frustum::ofClip(glClip(Matrix4x4::ortho(-10, 10, -10, 10, 0, 50)));
  const SphereCase cases[] = {
      {"inside", {3, -4, 20}, 1, true},
      {"outside to the side", {13, 0, 20}, 2, false},
      {"reaching in from the side", {11, 0, 20}, 2, true},
      {"behind the light", {0, 0, -3}, 2, false},
      {"past the far side", {0, 0, 53}, 2, false},
  };
  for (const SphereCase& c : cases) EXPECT_EQ(f.mayContain({c.centre, c.radius}), c.drawn) << c.what;
}

// The sphere round a mesh holds every vertex after the object's turn, scale and move,
// including scales that differ per axis and a matrix with a shear.
TEST(Frustum, BoundingSphereHoldsTheTransformedVertices) {
  const std::vector<Vector3> points = {{-1, 0, 0}, {3, 0.5f, 0}, {0, 2, -1}, {1, -1, 4}, {2, 2, 2}, {-0.5f, 1, 3}};
  const BoundingSphere local = BoundingSphere::around(points);
  for (const Vector3& p : points) EXPECT_LE((p - local.centre).magnitude(), local.radius + 1e-5f);
  Matrix4x4 shear = Matrix4x4::identity();
  shear.m[4] = 1.5f;  // x grows with y
  const Matrix4x4 models[] = {
      Matrix4x4::identity(),
      Matrix4x4::trs({10, -2, 5}, Quaternion::euler(30, 60, 10), {1, 1, 1}),
      Matrix4x4::trs({0, 0, 0}, Quaternion::euler(0, 45, 0), {4, 0.5f, 1}),
      Matrix4x4::trs({-3, 7, 1}, Quaternion::euler(80, -20, 5), {0.2f, 3, 6}),
      Matrix4x4::trs({1, 1, 1}, Quaternion::euler(10, 20, 30), {2, 1, 1}) * shear,
  };
  for (const Matrix4x4& m : models) {
    const BoundingSphere world = local.transformed(m);
    for (const Vector3& p : points)
      EXPECT_LE((m.multiplyPoint3x4(p) - world.centre).magnitude(), world.radius * 1.0001f + 1e-4f);
  }
  // A turn and a uniform scale keep the sphere as tight as it was.
  EXPECT_NEAR(local.transformed(Matrix4x4::trs({}, Quaternion::euler(0, 90, 0), {2, 2, 2})).radius, local.radius * 2, 1e-4f);
  EXPECT_LT(BoundingSphere::around({}).radius, 0);
}

}  // namespace
}  // namespace vantrel
