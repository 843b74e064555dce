// Skid marks: the first quad of a strip is flat (b, a, a, b), each next one joins the last
// corners to the new ones, and a frame without slide ends the strip.
#include <gtest/gtest.h>

#include "support/TestTypes.h"
#include "driving/SkidSound.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Engine.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

std::vector<const Mesh*> marks(Engine& engine) {
  std::vector<const Mesh*> out;
  for (MeshFilter* f : engine.findObjectsOfType<MeshFilter>())
    if (f->gameObject().name() == "Mark is here" && f->sharedMesh) out.push_back(f->sharedMesh.get());
  return out;
}

TEST(SkidMarks, StripsOfJoinedQuadsWhileTheTyreSlides) {
  registerTestTypes();
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  GameObject* ground = engine.createObject("Ground");
  ground->transform().setPosition(Vector3(0, -0.5f, 0));
  ground->addComponent<BoxCollider>()->size = Vector3(50, 1, 50);
  GameObject* car = engine.createObject("Car");
  car->transform().setPosition(Vector3(0, 0.7f, 0));
  car->addComponent<BoxCollider>()->size = Vector3(1.6f, 0.5f, 3);
  auto* body = car->addComponent<RigidBody>();
  body->mass = 500;
  GameObject* wheel = engine.createObject("RL");
  wheel->transform().setParent(&car->transform(), false);
  wheel->transform().setLocalPosition(Vector3(-0.8f, 0, -1.2f));
  wheel->addComponent<WheelCollider>();
  auto* skid = wheel->addComponent<SkidSound>();
  for (int i = 0; i < 60; ++i) engine.frame(0.02f);  // settles on its wheel
  for (int i = 0; i < 6; ++i) {
    body->setVelocity(Vector3(4, 0, 0));  // kept sliding sideways
    engine.frame(0.02f);
  }

  auto strip = marks(engine);
  ASSERT_GE(strip.size(), 2u);
  auto flat = [](const Mesh& m) { return m.vertices[0] == m.vertices[3] && m.vertices[1] == m.vertices[2]; };
  int starts = 0, joined = 0;
  for (size_t i = 0; i < strip.size(); ++i) {
    const Mesh& m = *strip[i];
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(m.uv.size(), 4u);
    EXPECT_EQ(m.normals.size(), 4u);
    if (flat(m)) {
      ++starts;
      EXPECT_NEAR((m.vertices[0] - m.vertices[1]).magnitude(), 2 * skid->markWidth, 1e-3);
    } else if (i > 0) {
      ++joined;
      EXPECT_EQ(m.vertices[0], strip[i - 1]->vertices[3]);  // lastPosiotn[1]
      EXPECT_EQ(m.vertices[1], strip[i - 1]->vertices[2]);  // lastPosiotn[0]
    }
  }
  EXPECT_GE(starts, 1);
  EXPECT_GE(joined, 5);  // the six sliding frames continue one strip

  // Off the ground the slide reads 0 and the strip ends: no mark is laid.
  car->transform().setPosition(Vector3(0, 20, 0));
  engine.frame(0.02f);
  engine.frame(0.02f);
  EXPECT_EQ(skid->currentFirctionValue, 0);
  const size_t before = marks(engine).size();
  engine.frame(0.02f);
  EXPECT_EQ(marks(engine).size(), before);
}

}  // namespace
}  // namespace vantrel
