#include <gtest/gtest.h>

#include "platform/input/TouchButton.h"
#include "platform/input/TouchStick.h"
#include "platform/ui/WidgetGroup.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

// The rig's stick at (160, 160) with a 120 px radius, a look pad for "Mouse X"/"Mouse Y"
// over the right of the screen, and a "Jump" button, all inside one widget group.
struct TouchRig {
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  GameObject* controls = engine.createObject("Controls");
  WidgetGroup* group = controls->addComponent<WidgetGroup>();
  TouchStick* stick = add<TouchStick>("Stick");
  TouchStick* look = add<TouchStick>("Look");
  TouchButton* jump = add<TouchButton>("Jump");
  Input& in = engine.input();

  TouchRig() {
    look->horizontalAxisName = "Mouse X";
    look->verticalAxisName = "Mouse Y";
    look->center = {900, 360};
    look->radius = 300;
    look->touchpad = true;
  }
  template <class T>
  T* add(const char* name) {
    GameObject* go = engine.createObject(name);
    go->transform().setParent(&controls->transform(), false);
    return go->addComponent<T>();
  }
  void frame() { engine.frame(1.0f / 60); }
};

TEST(TouchRigTest, AStickHeldGivesItsAxesAndLetsGoOnRelease) {
  TouchRig r;
  r.in.setAxis("Horizontal", -1);  // what the keyboard would give
  EXPECT_FLOAT_EQ(r.in.rigAxis("Horizontal"), -1);
  r.in.injectTouch(3, TouchPhase::Began, {220, 160});
  r.frame();
  EXPECT_TRUE(r.stick->held());
  EXPECT_FLOAT_EQ(r.in.rigAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(r.in.rigAxis("Vertical"), 0);
  r.in.injectTouch(3, TouchPhase::Moved, {160, 400});  // beyond the rim: length 1
  r.frame();
  EXPECT_FLOAT_EQ(r.in.rigAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(r.in.rigAxis("Vertical"), 1);
  r.in.injectTouch(3, TouchPhase::Ended, {160, 400});
  r.frame();
  EXPECT_FALSE(r.stick->held());
  EXPECT_FLOAT_EQ(r.in.rigAxis("Horizontal"), -1);
  EXPECT_FLOAT_EQ(r.in.rigAxis("Vertical"), 0);
  // A touch that starts outside the circle does not take the stick, even if it slides in.
  r.in.injectTouch(4, TouchPhase::Began, {400, 160});
  r.frame();
  r.in.injectTouch(4, TouchPhase::Moved, {160, 160});
  r.frame();
  EXPECT_FALSE(r.stick->held());
}

// A dead zone of 0.25: an axis offset inside a quarter of the radius (30 px) reads 0, the
// rest of the travel is stretched over 0..1, each axis on its own, so a thumb pushing the
// stick forward a little off the centre line gives full throttle and no steering.
TEST(TouchRigTest, AStickDeadZoneIgnoresSmallOffsetsOnEachAxis) {
  struct Case {
    Vector2 touch;
    float h, v;
  };
  const Case cases[] = {
      {{160, 160}, 0, 0},         // the centre
      {{185, 250}, 0, 0.6666667f},  // half forward, 25 px to the right: no steering
      {{130, 280}, 0, 0.9601900f},  // past the rim, 30 px to the left: no steering either
      {{250, 160}, 0.6666667f, 0},  // 90 px right: (0.75 - 0.25) / 0.75
      {{40, 160}, -1, 0},         // the rim to the left: full lock
      {{160, 60}, 0, -0.7777778f},  // 100 px back: (0.8333 - 0.25) / 0.75
      {{160, 400}, 0, 1},         // past the rim: still at most 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.touch.x) + "," + std::to_string(c.touch.y));
    TouchRig r;
    r.stick->deadZone = 0.25f;
    r.in.injectTouch(1, TouchPhase::Began, {160, 160});
    r.frame();
    r.in.injectTouch(1, TouchPhase::Moved, c.touch);
    r.frame();
    ASSERT_TRUE(r.stick->held());
    EXPECT_NEAR(r.in.rigAxis("Horizontal"), c.h, 1e-5);
    EXPECT_NEAR(r.in.rigAxis("Vertical"), c.v, 1e-5);
  }
}

TEST(TouchRigTest, ATouchpadGivesTheDragOfEachFrame) {
  TouchRig r;
  r.in.injectTouch(1, TouchPhase::Began, {900, 360});
  r.frame();
  EXPECT_FLOAT_EQ(r.in.rigAxis("Mouse X"), 0);
  r.in.injectTouch(1, TouchPhase::Moved, {920, 350});
  r.frame();
  EXPECT_FLOAT_EQ(r.in.rigAxis("Mouse X"), 2);
  EXPECT_FLOAT_EQ(r.in.rigAxis("Mouse Y"), -1);
  r.frame();  // the finger rests
  EXPECT_FLOAT_EQ(r.in.rigAxis("Mouse X"), 0);
  EXPECT_FALSE(r.stick->held());  // the other stick never saw the touch
}

TEST(TouchRigTest, AButtonHoldsTheRigButtonFromTheNextFrame) {
  TouchRig r;
  r.in.injectTouch(2, TouchPhase::Began, {1120, 160});
  r.frame();
  EXPECT_TRUE(r.jump->held());
  r.frame();
  EXPECT_TRUE(r.in.rigButton("Jump"));
  EXPECT_TRUE(r.in.rigButtonDown("Jump"));
  r.frame();
  EXPECT_FALSE(r.in.rigButtonDown("Jump"));
  EXPECT_TRUE(r.in.rigButton("Jump"));
  r.in.injectTouch(2, TouchPhase::Ended, {1120, 160});
  r.frame();
  r.frame();
  EXPECT_FALSE(r.in.rigButton("Jump"));
  EXPECT_TRUE(r.in.rigButtonUp("Jump"));
  // The pointer works the same way.
  r.in.injectPointer({1100, 150});
  r.in.injectPointerButton(true);
  r.frame();
  r.frame();
  EXPECT_TRUE(r.in.rigButton("Jump"));
}

TEST(TouchRigTest, AGroupThatStopsTouchesOrDisablingLetsGo) {
  TouchRig r;
  r.in.injectTouch(1, TouchPhase::Began, {160, 280});
  r.in.injectTouch(2, TouchPhase::Began, {1120, 160});
  r.frame();
  r.frame();
  ASSERT_FLOAT_EQ(r.in.rigAxis("Vertical"), 1);
  ASSERT_TRUE(r.in.rigButton("Jump"));
  r.group->interactable = false;  // the controls fade out while a cutscene has the player
  r.frame();
  r.frame();
  EXPECT_FLOAT_EQ(r.in.rigAxis("Vertical"), 0);
  EXPECT_FALSE(r.in.rigButton("Jump"));
  // Held from code, disabling hands the axes back.
  r.group->interactable = true;
  r.stick->press({0, -1});
  EXPECT_FLOAT_EQ(r.in.rigAxis("Vertical"), -1);
  r.frame();
  EXPECT_FLOAT_EQ(r.in.rigAxis("Vertical"), -1);
  r.stick->setEnabled(false);
  EXPECT_FLOAT_EQ(r.in.rigAxis("Vertical"), 0);
}

// A finger put on the stick while it was hidden or its group took no part (the controls
// swap when the player climbs into a machine; they go dead while a talk has the player)
// takes it the first frame the stick can be used, without being lifted.
TEST(TouchRigTest, AFingerRestingOnTheStickTakesItWhenTheStickComesToLife) {
  struct Case {
    const char* name;
    void (*off)(TouchRig&);
    void (*on)(TouchRig&);
  };
  const Case cases[] = {
      {"shown", [](TouchRig& r) { r.stick->gameObject().setActive(false); },
       [](TouchRig& r) { r.stick->gameObject().setActive(true); }},
      {"interactable", [](TouchRig& r) { r.group->interactable = false; },
       [](TouchRig& r) { r.group->interactable = true; }},
      {"takes touches", [](TouchRig& r) { r.group->blocksTouches = false; },
       [](TouchRig& r) { r.group->blocksTouches = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TouchRig r;
    r.frame();
    c.off(r);
    r.in.injectTouch(1, TouchPhase::Began, {160, 280});
    r.frame();
    r.frame();
    EXPECT_FALSE(r.stick->held());
    c.on(r);
    r.in.injectTouch(1, TouchPhase::Moved, {160, 220});
    r.frame();
    EXPECT_TRUE(r.stick->held());
    EXPECT_FLOAT_EQ(r.in.rigAxis("Vertical"), 0.5f);
    // Once awake it goes back to taking only fingers that come down on it.
    r.in.injectTouch(1, TouchPhase::Ended, {160, 220});
    r.in.injectTouch(2, TouchPhase::Began, {600, 160});
    r.frame();
    r.in.injectTouch(2, TouchPhase::Moved, {160, 160});
    r.frame();
    EXPECT_FALSE(r.stick->held());
  }
}

// Anchored, the rig's controls are given on the canvas (1280x720) and placed like widget
// rects: at 1280x720 where their numbers say, on a half-size screen at half the size and
// distance from their anchor's corner.
TEST(TouchRigTest, AnchoredControlsScaleWithTheScreen) {
  struct Case {
    int w, h;
    Vector2 touch;        // inside the stick, halfway up from its centre
    Vector2 button;       // inside the button's square
    Vector2 outside;      // above the button's square
  };
  const Case cases[] = {
      {1280, 720, {160, 220}, {1160, 640}, {1120, 720}},
      {640, 360, {80, 110}, {580, 320}, {560, 355}},
      {1280, 360, {80, 110}, {1220, 320}, {1200, 355}},  // wider: the right corner keeps its distance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    TouchRig r;
    r.engine.app().setScreenSize(c.w, c.h);
    r.stick->anchored = true;
    r.jump->anchored = true;
    r.jump->anchor = {1, 1};
    r.jump->center = {1120, 600};
    r.jump->size = {120, 120};
    r.in.injectTouch(1, TouchPhase::Began, c.touch);
    r.in.injectTouch(2, TouchPhase::Began, c.button);
    r.frame();
    EXPECT_TRUE(r.stick->held());
    EXPECT_FLOAT_EQ(r.in.rigAxis("Vertical"), 0.5f);
    EXPECT_TRUE(r.jump->held());
    r.in.injectTouch(2, TouchPhase::Ended, c.button);
    r.frame();
    r.in.injectTouch(3, TouchPhase::Began, c.outside);
    r.frame();
    EXPECT_FALSE(r.jump->held());
  }
}

}  // namespace
}  // namespace vantrel
