/*
 * Checks when controls may be used, seen and touched, and what buttons and sliders do with that. A
 * three-level tree of objects, with a widget group at each level, is built anew for the tests,
 * which switch parts of it off and ask the controls at the bottom. The answers come from walking
 * the groups from the control's object upwards. Buttons and sliders then apply the same usability
 * rule before they act for the player. Their methods are called directly, with no frame run and no
 * pointer involved.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetGroup.h"

#include "support/TestFiles.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

using vantrel::testing::TempDir;

// The folder must outlive an engine made from this, because both paths point into it.
EngineConfig quietConfig(const TempDir& dir) {
  EngineConfig c;
  c.dataDir = dir.path / "data";
  c.contentRoot = dir.path / "content";
  c.echoLog = false;
  return c;
}

// Screen (outer group) / Panel (inner group) / Control (a group of its own, the button
// and the slider). Every group starts enabled and interactable.
struct WidgetTree {
  TempDir dir;
  Engine engine{quietConfig(dir)};
  GameObject* screen = engine.createObject("Screen");
  GameObject* panel = engine.createObject("Panel");
  GameObject* control = engine.createObject("Control");
  WidgetGroup* outer = screen->addComponent<WidgetGroup>();
  WidgetGroup* inner = panel->addComponent<WidgetGroup>();
  // The control's own object carries a group too, so the walk has something to read before it
  // reaches the panel.
  WidgetGroup* own = control->addComponent<WidgetGroup>();
  Button* button = control->addComponent<Button>();
  Slider* slider = control->addComponent<Slider>();

  WidgetTree() {
    panel->transform().setParent(&screen->transform());
    control->transform().setParent(&panel->transform());
  }
};

struct UsabilityCase {
  const char* name;
  // Changes a new tree before the controls are asked.
  std::function<void(WidgetTree&)> setup;
  bool usable;
};

// The rule behind the results: an enabled group that is not interactable blocks the controls under
// it, and an enabled group with ignoreParentGroups set ends the walk at its object. Disabled
// groups are passed over for both purposes.
const UsabilityCase kUsability[] = {
    {"everything allows it", [](WidgetTree&) {}, true},
    {"control not interactable",
     [](WidgetTree& t) {
       t.button->interactable = false;
       t.slider->interactable = false;
     },
     false},
    {"control disabled",
     [](WidgetTree& t) {
       t.button->setEnabled(false);
       t.slider->setEnabled(false);
     },
     false},
    {"own object inactive", [](WidgetTree& t) { t.control->setActive(false); }, false},
    {"ancestor inactive", [](WidgetTree& t) { t.screen->setActive(false); }, false},
    {"group on the own object not interactable", [](WidgetTree& t) { t.own->interactable = false; }, false},
    {"inner group not interactable", [](WidgetTree& t) { t.inner->interactable = false; }, false},
    {"outer group not interactable", [](WidgetTree& t) { t.outer->interactable = false; }, false},
    {"outer group off but disabled",
     [](WidgetTree& t) {
       t.outer->interactable = false;
       // Disabled, the group has no say, even though its interactable flag is still off.
       t.outer->setEnabled(false);
     },
     true},
    {"inner group ignores the outer one",
     [](WidgetTree& t) {
       t.outer->interactable = false;
       // The walk ends at the panel, so the outer group's flag is not reached.
       t.inner->ignoreParentGroups = true;
     },
     true},
    {"own group ignores both above",
     [](WidgetTree& t) {
       t.outer->interactable = false;
       t.inner->interactable = false;
       // The walk ends at the control's own object, below both groups that would refuse.
       t.own->ignoreParentGroups = true;
     },
     true},
    {"a group that ignores its parents still counts itself",
     [](WidgetTree& t) {
       t.inner->interactable = false;
       // Ignoring the parents cuts off what lies above, not the group's own flag.
       t.inner->ignoreParentGroups = true;
     },
     false},
    {"a disabled group does not stop the walk",
     [](WidgetTree& t) {
       t.outer->interactable = false;
       t.inner->ignoreParentGroups = true;
       // A disabled group's ignoreParentGroups has no effect either, so the walk goes on to the
       // outer group, which refuses.
       t.inner->setEnabled(false);
     },
     false},
    {"a second group on the same object still counts",
     [](WidgetTree& t) {
       // The flag ends the walk after this object, not after this component, so the second group
       // on the panel is still asked.
       t.inner->ignoreParentGroups = true;
       t.panel->addComponent<WidgetGroup>()->interactable = false;
     },
     false},
    {"alpha and touch blocking do not matter",
     [](WidgetTree& t) {
       t.outer->setAlpha(0);
       t.inner->blocksTouches = false;
     },
     true},
    {"reactivated ancestor",
     [](WidgetTree& t) {
       t.screen->setActive(false);
       // Usability returns with the ancestor; nothing on the control has to be reset.
       t.screen->setActive(true);
     },
     true},
};

TEST(WidgetUsabilityTest, ControlsFollowTheirObjectAndEveryEnclosingGroup) {
  for (const auto& c : kUsability) {
    SCOPED_TRACE(c.name);
    // A new tree per case, since the setups leave flags behind.
    WidgetTree t;
    c.setup(t);
    EXPECT_EQ(t.button->isUsable(), c.usable);
    EXPECT_EQ(t.slider->isUsable(), c.usable);
  }
}

TEST(WidgetUsabilityTest, ObjectBeingDestroyedIsNotUsable) {
  WidgetTree t;
  // The control sits below the panel, and no frame runs before the check, so the answer has to
  // change at the moment destruction is asked for.
  t.engine.destroy(t.panel);
  EXPECT_FALSE(t.button->isUsable());
}

TEST(WidgetGroupTest, AlphaMultipliesUpToAGroupThatIgnoresItsParents) {
  WidgetTree t;
  t.outer->setAlpha(0.5f);
  t.inner->setAlpha(0.5f);
  t.own->setAlpha(2.0f);  // clamped to 1
  EXPECT_FLOAT_EQ(t.own->alpha(), 1.0f);
  // Own 1 * inner 0.5 * outer 0.5 = 0.25.
  EXPECT_FLOAT_EQ(widgetAlpha(*t.control), 0.25f);
  t.inner->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(widgetAlpha(*t.control), 0.5f);
  // The same 0.5 by another way: before, it was the inner group's value with the outer one cut
  // off; now the disabled inner group counts for nothing and the outer one's value is used.
  t.inner->setEnabled(false);
  EXPECT_FLOAT_EQ(widgetAlpha(*t.control), 0.5f);  // the outer group counts again
}

TEST(WidgetGroupTest, TouchesStopAtAGroupThatDoesNotBlockThem) {
  WidgetTree t;
  EXPECT_TRUE(widgetReceivesTouches(*t.control));
  t.outer->blocksTouches = false;
  EXPECT_FALSE(widgetReceivesTouches(*t.control));
  EXPECT_TRUE(t.button->isUsable());  // touches and usability are separate switches
  // The outer group still lets touches by, but the walk no longer gets as far as asking it.
  t.inner->ignoreParentGroups = true;
  EXPECT_TRUE(widgetReceivesTouches(*t.control));
  t.control->setActive(false);
  EXPECT_FALSE(widgetReceivesTouches(*t.control));
}

TEST(ButtonTest, ClickFiresOnceOnlyWhileUsable) {
  WidgetTree t;
  GameObject* target = t.engine.createObject("Target");
  // A call stored as data, naming the object, type, operation and argument, as opposed to the
  // listener added in code below. One click has to run both.
  t.button->onClick.calls.push_back({target, "GameObject", "SetActive", Value(false)});
  int clicks = 0;
  t.button->onClick.addListener([&] { ++clicks; });

  EXPECT_TRUE(t.button->click());
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(target->activeSelf());  // the persistent call ran too

  // Switched back on, so that a refused click which still ran the stored call would turn it off
  // and be noticed.
  target->setActive(true);
  // Three separate reasons for refusing follow: the group, the button's own flag and an inactive
  // object. Each is undone before the next is tried, so that one refusal cannot hide another.
  t.inner->interactable = false;
  EXPECT_FALSE(t.button->click());
  t.inner->interactable = true;
  t.button->interactable = false;
  EXPECT_FALSE(t.button->click());
  t.button->interactable = true;
  t.control->setActive(false);
  EXPECT_FALSE(t.button->click());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(target->activeSelf());  // nothing of the event ran while unusable

  t.control->setActive(true);
  EXPECT_TRUE(t.button->click());
  EXPECT_EQ(clicks, 2);
}

TEST(ButtonTest, AClickThatDisablesItsGroupStillFiresEveryCallOnce) {
  WidgetTree t;
  int clicks = 0;
  t.button->onClick.addListener([&] {
    ++clicks;
    // Makes the button unusable in the middle of its own event. Usability is decided once, before
    // the first call, so the second listener must still run; the next click is the one refused.
    t.outer->interactable = false;
  });
  t.button->onClick.addListener([&] { ++clicks; });
  EXPECT_TRUE(t.button->click());
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(t.button->click());
  EXPECT_EQ(clicks, 2);
}

struct ClampCase {
  float min, max;
  bool whole;
  // The value passed to setValue and the one that must be held afterwards.
  float input, expected;
};

TEST(SliderTest, ValueIsClampedToItsRange) {
  const ClampCase cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},       {0, 1, false, 7, 1},
      {-5, 5, false, -6, -5},      {2, 10, true, 4.4f, 4},      {2, 10, true, 4.6f, 5},
      {2, 10, true, 99, 10},       {3, 3, false, 10, 3},        {10, 0, false, 20, 10},  // reversed bounds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.input);
    WidgetTree t;
    // The range and the rounding are in place before the value, so the result depends on the input
    // alone and not on what the slider held while its limits changed.
    t.slider->setMaxValue(c.max);
    t.slider->setMinValue(c.min);
    t.slider->setWholeNumbers(c.whole);
    t.slider->setValue(c.input);
    EXPECT_FLOAT_EQ(t.slider->value(), c.expected);
  }
}

TEST(SliderTest, ValueChangedFiresOnRealChangesOnly) {
  WidgetTree t;
  int changes = 0;
  t.slider->onValueChanged.addListener([&] { ++changes; });
  t.slider->setValue(0.5f);
  EXPECT_EQ(changes, 1);
  t.slider->setValue(0.5f);
  EXPECT_EQ(changes, 1);
  // A real change, from 0.5 to 1, which brings the count to 2.
  t.slider->setValue(1);
  t.slider->setValue(5);  // clamps to the 1 it already holds
  EXPECT_EQ(changes, 2);
  // Moves the value without a call to the listeners, so the count stays.
  t.slider->setValueWithoutNotify(0.2f);
  EXPECT_EQ(changes, 2);
  EXPECT_FLOAT_EQ(t.slider->value(), 0.2f);
  // The held 0.2 is now above the maximum and is pulled down to 0.1. That counts as a change and
  // is reported like one, and at the top of the range the normalized value is 1.
  t.slider->setMaxValue(0.1f);  // narrowing the range moves the value
  EXPECT_FLOAT_EQ(t.slider->value(), 0.1f);
  EXPECT_EQ(changes, 3);
  EXPECT_FLOAT_EQ(t.slider->normalizedValue(), 1.0f);
}

TEST(SliderTest, SlideByThePlayerNeedsAUsableSlider) {
  WidgetTree t;
  // Widened so that 4 and 8 are within the range and a refusal cannot be mistaken for clamping.
  t.slider->setMaxValue(10);
  EXPECT_TRUE(t.slider->slide(4));
  EXPECT_FLOAT_EQ(t.slider->value(), 4);
  t.outer->interactable = false;
  EXPECT_FALSE(t.slider->slide(8));
  EXPECT_FLOAT_EQ(t.slider->value(), 4);
  // The usability check belongs to slide(), the player's way in; setValue() does not ask.
  t.slider->setValue(8);  // code still sets it
  EXPECT_FLOAT_EQ(t.slider->value(), 8);
}

}  // namespace
}  // namespace vantrel
