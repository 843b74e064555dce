// Screen effects and display: the blur burst and its decay in the image pass, a negative
// strength left alone, the frozen time scale, the grading values, the 800 × 480 fit and
// the pointer lock.
#include <gtest/gtest.h>

#include "support/TestTypes.h"
#include "cinematics/effects/ColorGrading.h"
#include "cinematics/effects/CursorLockHide.h"
#include "cinematics/effects/Multires.h"
#include "cinematics/effects/RadialBlur.h"
#include "platform/services/AppServices.h"
#include "platform/assets/Assets.h"
#include "platform/reflect/Reflect.h"
#include "platform/components/ComponentTestEngine.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Sprite.h"

namespace vantrel {
namespace {

using components_test::QuietEngine;

// GoogleTest builds a new fixture for each test, so a time scale, screen size or material value
// changed by one test does not reach the next.
struct ScreenEffects : ::testing::Test {
  QuietEngine q;
  GameObject* cam = nullptr;
  void SetUp() override {
    registerTestTypes();
    cam = q.engine.createObject("Main Camera");
    cam->addComponent<Camera>();
  }
  // Tests call this again instead of keeping the pointer, and rely on one name giving the same
  // instance: the draw list check compares pointers. The cast is unchecked, so the type asked for
  // must match it.
  Material* material(const std::string& name) {
    return static_cast<Material*>(q.engine.assets().get(typeOf<Material>(), name));
  }
};

TEST_F(ScreenEffects, BlurBurstDecaysInTheImagePassAndRestartsOnEveryKick) {
  auto* blur = cam->addComponent<RadialBlur>();
  blur->blurMaterial = material("Radial");
  EXPECT_EQ(RadialBlur::Instance(), blur);
  q.frames(1, 0.05f);  // the default 0.1 decays to 0 within the frame
  EXPECT_FLOAT_EQ(blur->blurAMount, 0.0f);
  // A kick sets the strength to 0.5, and it falls by 2 per second of game time.
  blur->Blur();
  q.frames(5, 0.02f);  // 0.1 s: 0.5 - 0.2
  EXPECT_NEAR(blur->blurAMount, 0.3f, 1e-4f);
  EXPECT_NEAR(material("Radial")->getFloat("_EffectAmount"), 0.3f, 1e-4f);
  EXPECT_FLOAT_EQ(material("Radial")->getFloat("_Samples"), 6.0f);
  // The kick replaces what is left instead of adding to it: 0.3 goes to 0.5, not 0.8.
  blur->Blur();  // a second kick within 0.25 s starts over
  EXPECT_FLOAT_EQ(blur->blurAMount, 0.5f);
  // 0.26 s would take off 0.52, more than the 0.5 there, so this also checks that the decay stops
  // at zero and does not go negative.
  q.frames(13, 0.02f);  // 0.26 s: gone
  EXPECT_FLOAT_EQ(blur->blurAMount, 0.0f);
  // The test never adds ImageEffects itself. The ASSERTs end the test here, before a null pointer
  // or an empty list is used below.
  ASSERT_NE(cam->getComponent<ImageEffects>(), nullptr);
  ASSERT_EQ(cam->getComponent<ImageEffects>()->drawList().size(), 1u);
  EXPECT_EQ(cam->getComponent<ImageEffects>()->drawList()[0], material("Radial"));

  // A frozen time scale holds the burst; with URP the frame tick decays it a second time.
  blur->Blur();
  q.engine.time().timeScale = 0;
  q.frames(10, 0.02f);
  EXPECT_FLOAT_EQ(blur->blurAMount, 0.5f);
  q.engine.time().timeScale = 1;
  blur->URP = true;
  // Two decays per frame make 4 per second: 0.5 - 4 x 0.1 s = 0.1.
  q.frames(5, 0.02f);
  EXPECT_NEAR(blur->blurAMount, 0.1f, 1e-4f);
}

TEST_F(ScreenEffects, NegativeBlurIsPassedOnUnchangedAndGradingPushesItsValues) {
  auto* blur = cam->addComponent<RadialBlur>();
  blur->blurMaterial = material("Radial");
  // Below zero there is no decay and no clamp, yet the value must still reach the material.
  blur->blurAMount = -0.2f;
  q.frames(10);
  EXPECT_FLOAT_EQ(blur->blurAMount, -0.2f);
  EXPECT_FLOAT_EQ(material("Radial")->getFloat("_EffectAmount"), -0.2f);

  auto* grading = cam->addComponent<ColorGrading>();
  grading->LUT = static_cast<Sprite*>(q.engine.assets().get(typeOf<Sprite>(), "Warm Site"));
  grading->Contribution = 0.6f;
  q.frames(1);  // no material: the pass draws nothing
  // The one entry is the blur's, still on the same camera.
  EXPECT_EQ(cam->getComponent<ImageEffects>()->drawList().size(), 1u);
  grading->LutMaterial = material("Grading");
  q.frames(1);
  EXPECT_EQ(cam->getComponent<ImageEffects>()->drawList().size(), 2u);
  EXPECT_EQ(material("Grading")->getTexture("_LUT"), "Warm Site");
  EXPECT_FLOAT_EQ(material("Grading")->getFloat("_Contribution"), 0.6f);
  // Switched off, the pass leaves the camera.
  grading->setEnabled(false);
  q.frames(1);
  EXPECT_EQ(cam->getComponent<ImageEffects>()->drawList().size(), 1u);
}

TEST_F(ScreenEffects, ReferenceFitStretchesScaleAndPositionX) {
  struct Case {
    int w, h;
    float factor;
  };
  // The factor is (480 / 800) x (w / h). For 1024 x 768 that is 0.6 x 1.3333 = 0.8, so scale x
  // goes from 2 to 1.6 and position x from -100 to -80.
  const Case cases[] = {{800, 480, 1.0f}, {1920, 1080, 480.0f / 800 * 1920 / 1080}, {2400, 1080, 4.0f / 3}, {1024, 768, 0.8f}};
  for (const Case& c : cases) {
    q.engine.app().setScreenSize(c.w, c.h);
    // Set back to portrait for each case; otherwise the landscape check could pass on what the
    // previous case left behind.
    q.engine.app().setOrientation(ScreenOrientation::Portrait);
    GameObject* panel = q.engine.createObject("Panel");
    panel->transform().setLocalScale({2, 3, 4});
    panel->transform().setLocalPosition({-100, 50, 1});
    panel->addComponent<Multires>();
    q.frames(1);
    EXPECT_NEAR(panel->transform().localScale().x, 2 * c.factor, 1e-4f) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(panel->transform().localScale().y, 3);
    EXPECT_NEAR(panel->transform().localPosition().x, -100 * c.factor, 1e-3f);
    EXPECT_FLOAT_EQ(panel->transform().localPosition().y, 50);
    EXPECT_EQ(q.engine.app().orientation(), ScreenOrientation::LandscapeLeft);
  }
  q.engine.app().setScreenSize(2400, 1080);
  GameObject* other = q.engine.createObject("Other");
  other->transform().setLocalPosition({30, 5, 0});
  other->transform().setLocalScale({1, 1, 1});
  auto* fit = q.engine.createObject("Fit")->addComponent<MultiresolutionObject>();
  // Only the position is stretched here, 30 x 4/3 = 40, and within the call, with no frame run.
  // The scale stays at 1, unlike with Multires.
  fit->MultiScaleX(other);
  EXPECT_NEAR(other->transform().localPosition().x, 40, 1e-4f);
  EXPECT_FLOAT_EQ(other->transform().localScale().x, 1);
  // Nothing is expected afterwards; the call only has to return when given no object.
  fit->MultiScaleX(nullptr);
}

TEST_F(ScreenEffects, CursorIsHiddenAndLockedEveryFrame) {
  cam->addComponent<CursorLockHide>();
  q.frames(1);
  EXPECT_FALSE(q.engine.app().pointerVisible());
  EXPECT_TRUE(q.engine.app().pointerLocked());
  // Undoing the lock by hand shows that it is applied again on later frames, not just once at the
  // start.
  q.engine.app().setPointerLocked(false);
  q.frames(1);
  EXPECT_TRUE(q.engine.app().pointerLocked());
}

}  // namespace
}  // namespace vantrel
