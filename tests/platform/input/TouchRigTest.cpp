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

}  // namespace
}  // namespace vantrel
