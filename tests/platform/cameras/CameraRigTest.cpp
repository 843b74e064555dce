/*
 * Checks which virtual camera drives the rendering camera, how it gets there, and how an impulse
 * shakes the result. The tests share a rig that builds an engine, one camera with a brain and two
 * virtual cameras; they change priorities, activity or inputs, run frames, then read the rendering
 * camera's position and field of view. A change shows up after the next frame in which the brain
 * steps, so frame counts stand for seconds at 60 frames a second. Where a blend is involved, the
 * frame that makes the switch shows the starting view, and the blend's time runs from the frame
 * after it.
 */
#include <gtest/gtest.h>

#include "platform/cameras/CameraBrain.h"
#include "platform/cameras/ImpulseSource.h"
#include "platform/cameras/OrbitCamera.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/content/FieldPath.h"
#include "platform/reflect/Invoke.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/registry/EngineTypes.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

// A rendering camera with a brain, and two virtual cameras: A at the origin (fov 60) and
// B, not yet active, 10 m along x (fov 40).
struct Rig {
  // Declared ahead of the engine, which is configured from it; members are built in this order,
  // and the objects below need a live engine.
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  GameObject* main = engine.createObject("Main Camera");
  Camera* camera = main->addComponent<Camera>();
  CameraBrain* brain = nullptr;
  VirtualCamera* a = addCamera("A", {0, 0, 0}, 10, 60);
  VirtualCamera* b = addCamera("B", {10, 0, 0}, 10, 40);

  // B is switched off before the brain is added, so the first frame settles on A at x 0 and every
  // test starts with no blend under way.
  explicit Rig(BlendDefinition blend = {}) {
    b->gameObject().setActive(false);
    brain = main->addComponent<CameraBrain>();
    brain->defaultBlend = blend;
    frames(1);
  }
  VirtualCamera* addCamera(const char* name, Vector3 at, int priority, float fov) {
    GameObject* go = engine.createObject(name);
    go->transform().setPosition(at);
    auto* c = go->addComponent<VirtualCamera>();
    c->Priority = priority;
    c->fieldOfView = fov;
    return c;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
  }
  // With A at 0 and B at 10, this reads as ten times the share of B in the picture: 2.5 means a
  // quarter of the way.
  float x() const { return main->transform().position().x; }
};

TEST(CameraBrainTest, TheLiveCameraIsTheActiveOneWithTheHighestPriorityLatestFirst) {
  Rig r(BlendDefinition{BlendDefinition::Style::Cut, 0});
  EXPECT_EQ(r.brain->activeCamera(), r.a);
  EXPECT_FLOAT_EQ(r.camera->fieldOfView, 60);
  r.b->gameObject().setActive(true);  // same priority, activated later
  r.frames(1);
  EXPECT_EQ(r.brain->activeCamera(), r.b);
  EXPECT_FLOAT_EQ(r.x(), 10);
  EXPECT_FLOAT_EQ(r.camera->fieldOfView, 40);
  EXPECT_TRUE(r.b->isLive());
  // A was activated before B, so at equal priority it had lost; 11 against 10 shows that priority
  // is weighed before recency.
  r.a->Priority = 11;
  r.frames(1);
  EXPECT_EQ(r.brain->activeCamera(), r.a);
  r.a->setEnabled(false);
  r.frames(1);
  EXPECT_EQ(r.brain->activeCamera(), r.b);
  // Re-enabling makes A the latest again; at equal priority it wins.
  r.a->Priority = 10;
  r.a->setEnabled(true);
  r.frames(1);
  EXPECT_EQ(r.brain->activeCamera(), r.a);
  r.a->gameObject().setActive(false);
  r.b->gameObject().setActive(false);
  r.frames(1);
  EXPECT_EQ(r.brain->activeCamera(), nullptr);
  EXPECT_FLOAT_EQ(r.x(), 0);  // nothing live: the rendering camera stays where it was
}

// A 2 s blend from A to B with each style: where the rendering camera is after 0.5 s, 1 s
// and at the end.
struct BlendCase {
  BlendDefinition::Style style;
  // Positions along x in metres, so each is ten times the weight the curve gives at a quarter and
  // at half of the 2 s.
  float at05, at10;
};
const BlendCase kBlendCases[] = {
    {BlendDefinition::Style::Linear, 2.5f, 5.0f},
    {BlendDefinition::Style::EaseInOut, 1.5625f, 5.0f},
    {BlendDefinition::Style::EaseIn, 0.625f, 2.5f},
    {BlendDefinition::Style::EaseOut, 4.375f, 7.5f},
};

TEST(CameraBrainTest, ABlendTakesItsDurationAlongItsCurve) {
  for (const BlendCase& c : kBlendCases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    Rig r(BlendDefinition{c.style, 2});
    r.b->gameObject().setActive(true);
    r.frames(1);  // the switch: the blend starts from A
    EXPECT_EQ(r.brain->activeCamera(), r.b);
    EXPECT_TRUE(r.brain->isBlending());
    EXPECT_NEAR(r.x(), 0, 1e-4f);
    r.frames(30);
    EXPECT_NEAR(r.x(), c.at05, 1e-3f);
    r.frames(30);
    EXPECT_NEAR(r.x(), c.at10, 1e-3f);
    // The field of view goes from 60 to 40 by the same weight as the position: at x 2.5 it is 55,
    // at x 7.5 it is 45.
    EXPECT_NEAR(r.camera->fieldOfView, 60 - 20 * c.at10 / 10, 1e-3f);
    // 30 + 30 + 59 frames make 119 of the 120 in 2 s, so the blend is still running just short of
    // B; one more frame ends it exactly on B's values.
    r.frames(59);
    EXPECT_TRUE(r.brain->isBlending());
    EXPECT_LT(r.x(), 10);
    r.frames(1);
    EXPECT_FALSE(r.brain->isBlending());
    EXPECT_FLOAT_EQ(r.x(), 10);
    EXPECT_FLOAT_EQ(r.camera->fieldOfView, 40);
  }
}

TEST(CameraBrainTest, ACutOrAZeroTimeSwitchesAtOnce) {
  // Either condition is enough by itself: the cut ignores its 2 s, and the linear blend has no
  // time to run in.
  for (BlendDefinition blend : {BlendDefinition{BlendDefinition::Style::Cut, 2},
                                BlendDefinition{BlendDefinition::Style::Linear, 0}}) {
    Rig r(blend);
    r.b->gameObject().setActive(true);
    r.frames(1);
    EXPECT_FALSE(r.brain->isBlending());
    EXPECT_FLOAT_EQ(r.x(), 10);
  }
}

TEST(CameraBrainTest, ASwitchMidBlendStartsFromWhatIsShown) {
  Rig r(BlendDefinition{BlendDefinition::Style::Linear, 2});
  // Priority 30 beats both others, so C takes over once active, even though B is still blending
  // in.
  VirtualCamera* c = r.addCamera("C", {0, 0, 20}, 30, 60);
  c->gameObject().setActive(false);
  r.b->gameObject().setActive(true);
  r.frames(61);  // halfway from A to B
  ASSERT_NEAR(r.x(), 5, 1e-3f);
  c->gameObject().setActive(true);
  r.frames(1);
  EXPECT_EQ(r.brain->activeCamera(), c);
  // Starting from B's own position would make the picture jump to x 10 here; the blend starts from
  // the mixed view at x 5 instead.
  EXPECT_NEAR(r.x(), 5, 1e-3f);
  // Half of the new 2 s: midway between (5, 0, 0) and (0, 0, 20) is (2.5, 0, 10).
  r.frames(60);
  EXPECT_NEAR(r.x(), 2.5f, 1e-3f);
  EXPECT_NEAR(r.main->transform().position().z, 10, 1e-3f);
}

TEST(CameraBrainTest, TheUpdateMethodDecidesWhenTheBrainSteps) {
  Rig r(BlendDefinition{BlendDefinition::Style::Linear, 1});
  // Set after the rig's first frame, so A is already live when the brain moves to physics steps.
  r.brain->updateMethod = CameraBrain::UpdateMethod::FixedUpdate;
  r.b->gameObject().setActive(true);
  r.engine.time().timeScale = 0;  // no physics steps, so no brain steps
  r.frames(10);
  EXPECT_EQ(r.brain->activeCamera(), r.a);
  r.engine.time().timeScale = 1;
  r.frames(1);  // the frame's physics step makes the switch
  EXPECT_EQ(r.brain->activeCamera(), r.b);
  r.frames(30);  // 0.5 s of 0.02 s steps
  // The blend covers 10 m in 1 s, or 0.2 m per physics step, so the tolerance allows for being
  // about one step early or late.
  EXPECT_NEAR(r.x(), 5, 0.25f);

  r.brain->updateMethod = CameraBrain::UpdateMethod::ManualUpdate;
  float held = r.x();
  r.frames(10);
  EXPECT_FLOAT_EQ(r.x(), held);
  // Called by name, the operation makes one brain step, which moves the blend that ten frames left
  // untouched.
  ASSERT_EQ(callOperation(*r.brain, "ManualUpdate", Value()), CallResult::Done);
  EXPECT_GT(r.x(), held);
}

TEST(CameraBrainTest, FollowAndLookAtPlaceTheCamera) {
  Rig r(BlendDefinition{BlendDefinition::Style::Cut, 0});
  GameObject* target = r.engine.createObject("Target");
  target->transform().setPosition({3, 0, 3});
  r.a->Follow = &target->transform();
  r.a->LookAt = &target->transform();
  r.a->followOffset = {0, 0, -4};
  r.frames(1);
  // Target (3, 0, 3) plus offset (0, 0, -4) gives (3, 0, -1), from where the target lies straight
  // ahead along +z.
  EXPECT_TRUE(Vector3::approx(r.main->transform().position(), {3, 0, -1}, 1e-4f));
  EXPECT_TRUE(Vector3::approx(r.main->transform().forward(), Vector3::forward(), 1e-4f));
  target->transform().setPosition({5, 0, 3});
  r.frames(1);
  // The virtual camera's own transform is moved too, not just the rendering camera's.
  EXPECT_TRUE(Vector3::approx(r.a->transform().position(), {5, 0, -1}, 1e-4f));
}

TEST(OrbitCameraTest, AxesTurnWithTheirInputAndWrapOrClamp) {
  Rig r(BlendDefinition{BlendDefinition::Style::Cut, 0});
  GameObject* player = r.engine.createObject("Player");
  auto* orbit = r.engine.createObject("Orbit")->addComponent<OrbitCamera>();
  orbit->Priority = 20;
  orbit->Follow = &player->transform();
  // With no pitch at either end the orbit stays level with the player, so the expected position
  // has y 0 whatever the y axis reads.
  orbit->bottomPitch = orbit->topPitch = 0;
  EXPECT_EQ(orbit->xAxis.inputAxisName, "Mouse X");
  EXPECT_EQ(orbit->yAxis.inputAxisName, "Mouse Y");

  r.engine.input().setAxis("Mouse X", 1);  // 300 degrees a second
  r.engine.input().setAxis("Mouse Y", 1);
  r.frames(18);  // 0.3 s: heading 90
  EXPECT_NEAR(orbit->heading(), 90, 1e-2f);
  EXPECT_FLOAT_EQ(orbit->yAxis.value, 1);  // held at its maximum
  EXPECT_EQ(r.brain->activeCamera(), orbit);
  // Heading 90: behind the player means 6 m to its -x, looking along +x.
  EXPECT_TRUE(Vector3::approx(r.main->transform().position(), {-6, 0, 0}, 1e-2f));
  EXPECT_TRUE(Vector3::approx(r.main->transform().forward(), Vector3::right(), 1e-3f));
  // 0.6 s at 300 degrees a second adds 180 to the heading of 90.
  r.frames(36);  // on to 270, which wraps to -90
  EXPECT_NEAR(orbit->heading(), -90, 1e-2f);

  // The touch rig's stick, while held, is what the axis reads.
  r.engine.input().setRigAxisOverride("Mouse X", -0.5f);
  // 0.1 s at half speed the other way takes off 15 degrees, although the axis itself is still set
  // to 1.
  r.frames(6);
  EXPECT_NEAR(orbit->heading(), -105, 1e-2f);

  // Without an axis name the input value is whatever code writes.
  orbit->xAxis.inputAxisName.clear();
  orbit->xAxis.inputValue = 0;
  orbit->xAxis.value = 90;  // as a rotate-to call does
  // With the input value at 0 nothing turns the axis, so the written 90 survives the frames.
  r.frames(5);
  EXPECT_FLOAT_EQ(orbit->heading(), 90);
}

TEST(ImpulseSourceTest, AnImpulseShakesTheOutputAndDiesAway) {
  Rig r(BlendDefinition{BlendDefinition::Style::Cut, 0});
  auto* shaker = r.engine.createObject("Shaker")->addComponent<ImpulseSource>();
  ASSERT_EQ(callOperation(*shaker, "GenerateImpulse", Value()), CallResult::Done);
  EXPECT_EQ(shaker->impulseCount(), 1);
  EXPECT_EQ(shaker->lastVelocity(), (Vector3{0, -1, 0}));
  r.frames(1);
  EXPECT_LT(r.main->transform().position().y, -0.5f);
  r.frames(12);  // past its 0.2 s
  EXPECT_FLOAT_EQ(r.main->transform().position().y, 0);
  // An inactive source ignores the call, so the count stays at the one impulse made above.
  shaker->gameObject().setActive(false);
  shaker->GenerateImpulse();
  EXPECT_EQ(shaker->impulseCount(), 1);
}

TEST(CameraBrainTest, FieldsAreSetByNameAsScenesAndEventsDo) {
  registerEngineTypes();
  Rig r;
  FieldSlot slot;
  std::string why;
  ASSERT_TRUE(resolveFieldPath(*r.main, "CameraBrain.defaultBlend.style", false, &slot, &why)) << why;
  ASSERT_TRUE(slot.set(Value("Linear"), &why)) << why;
  EXPECT_EQ(r.brain->defaultBlend.style, BlendDefinition::Style::Linear);
  ASSERT_TRUE(resolveFieldPath(*r.main, "CameraBrain.updateMethod", false, &slot, &why)) << why;
  ASSERT_TRUE(slot.set(Value("LateUpdate"), &why)) << why;
  EXPECT_EQ(r.brain->updateMethod, CameraBrain::UpdateMethod::LateUpdate);
  // The live camera can be read by path like a plain field; it is A, since the rig has already run
  // a frame.
  ASSERT_TRUE(resolveFieldPath(*r.main, "CameraBrain.activeCamera", false, &slot, &why)) << why;
  EXPECT_EQ(slot.get().asObject(), r.a);
  for (const char* f : {"Priority", "Follow", "LookAt", "fieldOfView", "enabled"})
    EXPECT_NE(typeOf<VirtualCamera>()->field(f), nullptr) << f;
  for (const char* f : {"Priority", "xAxis", "yAxis"}) EXPECT_NE(typeOf<OrbitCamera>()->field(f), nullptr) << f;
  for (const char* f : {"value", "inputValue", "inputAxisName"}) EXPECT_NE(typeOf<AxisState>()->field(f), nullptr) << f;
}

}  // namespace
}  // namespace vantrel
