// The immediate-mode pass: drawers registered while enabled draw after every frame; each
// drawer starts from white, depth 0 and no rotation; the record holds the last pass.
#include <gtest/gtest.h>

#include "platform/assets/Assets.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/ImmediateGui.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/registry/EngineTypes.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

struct Painter : GuiDrawer {
  Texture* texture = nullptr;
  float turn = 0;
  void onGUI(ImmediateGui& gui) override {
    EXPECT_EQ(gui.depth, 0);
    gui.depth = 3;
    gui.color = Color{1, 0, 0, 1};
    if (turn != 0) gui.rotateAroundPivot(turn, Vector2(50, 60));
    gui.drawTexture(Rect(10, 20, 100, 100), texture);
    gui.drawTexture(Rect(0, 0, 1, 1), nullptr);  // nothing to draw
  }
};

TEST(ImmediateGui, RecordsEachPassAndResetsStateBetweenDrawers) {
  registerEngineTypes();
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  Texture* tex = static_cast<Texture*>(engine.assets().get(typeOf<Texture>(), "wheel"));
  Painter a, b;
  a.texture = b.texture = tex;
  a.turn = 30;
  ImmediateGui& gui = ImmediateGui::of(engine);
  gui.addDrawer(&a);
  gui.addDrawer(&b);
  gui.addDrawer(&a);  // once only
  engine.frame();
  ASSERT_EQ(gui.drawn().size(), 2u);
  EXPECT_EQ(gui.drawn()[0].rotation, 30);
  EXPECT_EQ(gui.drawn()[0].pivot, Vector2(50, 60));
  EXPECT_EQ(gui.drawn()[0].depth, 3);
  EXPECT_EQ(gui.drawn()[1].rotation, 0);  // b starts unrotated
  EXPECT_EQ(gui.drawn()[1].color.g, 0);
  gui.removeDrawer(&a);
  engine.frame();
  EXPECT_EQ(gui.drawn().size(), 1u);
  EXPECT_EQ(gui.passCount(), 2);
  gui.removeDrawer(&b);
}

TEST(MeshNormals, FacesAddUpAndDegenerateTrianglesGiveUp) {
  Mesh m;
  m.vertices = {Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(1, 0, 0)};
  m.triangles = {0, 1, 2, 2, 3, 0};
  m.recalculateNormals();
  ASSERT_EQ(m.normals.size(), 4u);
  for (const Vector3& n : m.normals) EXPECT_TRUE(Vector3::approx(n, Vector3(0, 1, 0))) << n.x << n.y << n.z;
  Mesh flat;  // a first skid mark: b, a, a, b
  flat.vertices = {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(-1, 0, 0), Vector3(1, 0, 0)};
  flat.triangles = {0, 1, 2, 2, 3, 0, 7, 8, 9};  // an index past the end is skipped
  flat.recalculateNormals();
  for (const Vector3& n : flat.normals) EXPECT_EQ(n, Vector3::up());
}

}  // namespace
}  // namespace vantrel
