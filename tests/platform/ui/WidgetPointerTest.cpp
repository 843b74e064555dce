/*
 * Checks where widgets land on the screen and which of them the pointer reaches. Layout tests turn
 * rects given in canvas units into screen pixels and follow the rects that widgets borrow from
 * others or that move with a parent. Pointer tests inject mouse or touch input, run an engine
 * frame so that it takes effect, and then look at clicks, slider values or the hovered button.
 * Screen coordinates grow upwards, and among overlapping buttons the one later in the tree wins.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"
#include "platform/ui/WidgetLayout.h"
#include "platform/ui/WidgetPointer.h"

#include "support/TestFiles.h"

namespace vantrel {
namespace {

using vantrel::testing::TempDir;

// Both folders lie inside the caller's TempDir, so that must be declared before the engine and
// outlive it.
EngineConfig quietConfig(const TempDir& dir) {
  EngineConfig c;
  c.dataDir = dir.path / "data";
  c.contentRoot = dir.path / "content";
  c.echoLog = false;
  return c;
}

// The anchor is the point of the screen a rect keeps its distance to when the shape of the screen
// changes: {0, 0} is the bottom left, {1, 1} the top right, and the default is the centre.
WidgetRect rect(float x, float y, float w, float h, Vector2 anchor = {0.5f, 0.5f}) {
  WidgetRect r;
  r.x = x;
  r.y = y;
  r.width = w;
  r.height = h;
  r.anchor = anchor;
  return r;
}

// A 1280x720 screen with a canvas holding two overlapping buttons: Back (below) and Front.
struct Screen {
  // The order of these members matters: each initializer uses ones above it, and destruction runs
  // in reverse, so the pointer goes before the engine and the engine before its folder.
  TempDir dir;
  Engine engine{quietConfig(dir)};
  WidgetPointer pointer{engine};
  GameObject* canvas = engine.createObject("Canvas");
  GameObject* back = engine.createObject("Back");
  GameObject* front = engine.createObject("Front");
  Button* backButton = back->addComponent<Button>();
  Button* frontButton = front->addComponent<Button>();
  int backClicks = 0, frontClicks = 0;

  Screen() {
    // This equals the canvas's reference size, so canvas units and screen pixels are the same and
    // tests can use one set of numbers for rects and pointer positions.
    engine.app().setScreenSize(1280, 720);
    canvas->addComponent<Canvas>();
    back->transform().setParent(&canvas->transform());
    // Parented after Back, so Front is the later sibling and lies on top.
    front->transform().setParent(&canvas->transform());
    // Back covers x 100 to 400 and Front 300 to 600, both at y 100 to 200. A point at x 350 is on
    // both, one at x 150 on Back alone.
    backButton->rect = rect(100, 100, 300, 100);
    front->addComponent<Image>()->rect = rect(300, 100, 300, 100);  // the face gives the rect
    backButton->onClick.addListener([this] { ++backClicks; });
    frontButton->onClick.addListener([this] { ++frontClicks; });
  }
  // Injected input shows only in the next frame, so each helper runs exactly one; a press and its
  // release are two frames.
  void press(Vector2 at) {
    engine.input().injectPointer(at);
    engine.input().injectPointerButton(true);
    engine.frame();
  }
  void release(Vector2 at) {
    engine.input().injectPointer(at);
    engine.input().injectPointerButton(false);
    engine.frame();
  }
};

// On a stretched axis the size follows the screen, while the other axis still goes by the anchor,
// here the left or top edge.
WidgetRect stretched(float x, float y, float w, float h, bool across, bool up) {
  WidgetRect r = rect(x, y, w, h, {0, 1});
  r.stretchWidth = across;
  r.stretchHeight = up;
  return r;
}

TEST(WidgetLayoutTest, RectsScaleWithTheScreenAndKeepToTheirAnchor) {
  TempDir dir;
  Engine engine{quietConfig(dir)};
  GameObject* c = engine.createObject("Canvas");
  Canvas* canvas = c->addComponent<Canvas>();
  struct Case {
    const char* name;
    float w, h;
    WidgetRect r;
    ScreenRect want;
  };
  // The scale is the smaller of width / 1280 and height / 720, and the anchor shares out what is
  // left over. At 1600x720 the scale is 1 with 320 spare: centred, 590 + 160 = 750; at the right,
  // 1180 + 320 = 1500. With margins at 840x360 the scale is 0.5, so the 20 units on either side
  // become 10 px and the width is 840 - 20 = 820.
  const Case cases[] = {
      {"reference size", 1280, 720, rect(10, 20, 100, 50), {10, 20, 100, 50}},
      {"twice the size", 2560, 1440, rect(10, 20, 100, 50), {20, 40, 200, 100}},
      {"wider, centred", 1600, 720, rect(590, 335, 100, 50), {750, 335, 100, 50}},
      {"wider, top right", 1600, 720, rect(1180, 670, 100, 50, {1, 1}), {1500, 670, 100, 50}},
      {"wider, bottom left", 1600, 720, rect(0, 0, 100, 50, {0, 0}), {0, 0, 100, 50}},
      {"taller, scaled down", 1280, 1440, rect(0, 0, 1280, 720, {0.5f, 0.5f}), {0, 360, 1280, 720}},
      // A stretched axis keeps both edges' distances from the screen's edges.
      {"stretched, reference size", 1280, 720, stretched(0, 540, 1280, 180, true, false), {0, 540, 1280, 180}},
      {"stretched, 21:9", 1680, 720, stretched(0, 540, 1280, 180, true, false), {0, 540, 1680, 180}},
      {"stretched with margins, 21:9 at half", 840, 360, stretched(20, 0, 1240, 720, true, true), {10, 0, 820, 360}},
      {"stretched height, taller", 1280, 1440, stretched(0, 0, 1280, 720, false, true), {0, 0, 1280, 1440}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ScreenRect got = WidgetLayout(k.w, k.h).toScreen(k.r, canvas);
    EXPECT_FLOAT_EQ(got.x, k.want.x);
    EXPECT_FLOAT_EQ(got.y, k.want.y);
    EXPECT_FLOAT_EQ(got.width, k.want.width);
    EXPECT_FLOAT_EQ(got.height, k.want.height);
  }
}

TEST(WidgetLayoutTest, AnEmptyRectTakesItsNeighbourOrParentElseTheWholeScreen) {
  Screen s;
  GameObject* label = s.engine.createObject("Label");
  label->transform().setParent(&s.front->transform());
  TextLabel* text = label->addComponent<TextLabel>();
  bool given = false;
  // The label has no rect of its own; given reports whether one was found on it or nearby.
  WidgetRect r = WidgetLayout::effectiveRect(*text, &given);
  EXPECT_TRUE(given);
  EXPECT_FLOAT_EQ(r.x, 300);  // the parent's Image rect
  EXPECT_FLOAT_EQ(WidgetLayout::effectiveRect(*s.frontButton).x, 300);  // the Image beside it

  GameObject* fade = s.engine.createObject("Fade");
  fade->transform().setParent(&s.canvas->transform());
  Image* img = fade->addComponent<Image>();
  // Neither this image nor the canvas above it has a rect, so given turns false.
  WidgetLayout::effectiveRect(*img, &given);
  EXPECT_FALSE(given);
  // The size comes from the layout's own arguments, not from the engine's 1280x720 screen.
  ScreenRect whole = WidgetLayout(1600, 720).screenRect(*img);
  EXPECT_FLOAT_EQ(whole.width, 1600);
  EXPECT_FLOAT_EQ(whole.height, 720);
}

// A panel waiting below the screen slides in by moving its object: its widgets' rects (and
// the labels that borrow them) move with it, and the pointer finds them where they are drawn.
TEST(WidgetLayoutTest, AMovedPanelCarriesItsWidgetsRects) {
  Screen s;
  GameObject* panel = s.engine.createObject("Panel");
  panel->transform().setParent(&s.canvas->transform());
  GameObject* ok = s.engine.createObject("Ok");
  ok->transform().setParent(&panel->transform());
  Button* okButton = ok->addComponent<Button>();
  okButton->rect = rect(800, 400, 200, 80);
  int clicks = 0;
  okButton->onClick.addListener([&clicks] { ++clicks; });
  GameObject* label = s.engine.createObject("Label");
  label->transform().setParent(&ok->transform());
  TextLabel* text = label->addComponent<TextLabel>();
  panel->transform().setLocalPosition({0, -720, 0});  // after parenting, which keeps world places

  // The panel's offset is added to the button's own rect: 400 - 720 = -320. The label borrows the
  // already moved rect, so it gets the same value.
  EXPECT_FLOAT_EQ(WidgetLayout::effectiveRect(*okButton).y, -320);
  EXPECT_FLOAT_EQ(WidgetLayout::effectiveRect(*text).y, -320);
  // This is the middle of the button's unmoved rect, so a hit test that ignored the panel's offset
  // would click here.
  s.press({900, 440});
  s.release({900, 440});
  EXPECT_EQ(clicks, 0);  // out of view: nothing there to press

  // The button now covers x 810 to 1010 and y 400 to 480, which takes in the same point.
  panel->transform().setLocalPosition({10, 0, 0});
  EXPECT_FLOAT_EQ(WidgetLayout::effectiveRect(*text).x, 810);
  s.press({900, 440});
  s.release({900, 440});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(s.frontClicks + s.backClicks, 0);
}

TEST(WidgetPointerTest, APressAndReleaseOnTheTopmostButtonClicksIt) {
  Screen s;
  s.press({350, 150});  // both buttons are here; Front comes later in the tree
  EXPECT_TRUE(s.pointer.pressed(s.frontButton));
  // The release is 10 px from the press but on the same button, which is enough for a click.
  s.release({360, 150});
  EXPECT_EQ(s.frontClicks, 1);
  EXPECT_EQ(s.backClicks, 0);

  s.press({150, 150});
  s.release({150, 150});
  EXPECT_EQ(s.backClicks, 1);
}

TEST(WidgetPointerTest, NoClickWhenReleasedElsewhereOrUnusable) {
  Screen s;
  s.press({350, 150});
  s.release({900, 500});  // dragged off the button
  EXPECT_EQ(s.frontClicks, 0);

  s.frontButton->interactable = false;  // then the one below takes the press
  s.press({350, 150});
  s.release({350, 150});
  EXPECT_EQ(s.frontClicks, 0);
  EXPECT_EQ(s.backClicks, 1);

  s.canvas->addComponent<WidgetGroup>()->blocksTouches = false;  // touches pass the canvas by
  s.press({150, 150});
  s.release({150, 150});
  // Still 1 from the click before: the group sits on the canvas, so it takes Back out of reach as
  // well.
  EXPECT_EQ(s.backClicks, 1);
}

TEST(WidgetPointerTest, ButtonsWithoutARectAreNeverHit) {
  Screen s;
  GameObject* bare = s.engine.createObject("Bare");
  bare->transform().setParent(&s.canvas->transform());
  int clicks = 0;
  // With no rect on the button, beside it or above it, a plain image would fill the screen, but a
  // button must not catch every press. The point used is clear of Back and Front, so only Bare
  // could answer.
  bare->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
  s.press({900, 500});
  s.release({900, 500});
  EXPECT_EQ(clicks, 0);
}

TEST(WidgetPointerTest, TouchesClickAndDragSliders) {
  Screen s;
  GameObject* bar = s.engine.createObject("Bar");
  bar->transform().setParent(&s.canvas->transform());
  Slider* slider = bar->addComponent<Slider>();
  slider->rect = rect(100, 400, 400, 40);
  Input& in = s.engine.input();
  // The slider spans x 100 to 500, so the press alone sets (200 - 100) / 400 = 0.25, before any
  // drag.
  in.injectTouch(3, TouchPhase::Began, {200, 420});
  s.engine.frame();
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
  // The finger has left the slider's rect, yet the drag goes on until it lifts.
  in.injectTouch(3, TouchPhase::Moved, {700, 420});  // past the end: clamped
  s.engine.frame();
  EXPECT_NEAR(slider->value(), 1.0f, 1e-4);
  in.injectTouch(3, TouchPhase::Ended, {700, 420});
  s.engine.frame();

  // A new finger, pressed once the first has lifted, clicks buttons as the mouse does.
  in.injectTouch(4, TouchPhase::Began, {350, 150});
  s.engine.frame();
  in.injectTouch(4, TouchPhase::Ended, {350, 150});
  s.engine.frame();
  EXPECT_EQ(s.frontClicks, 1);
}

// The pointer keeps still while the layout under it changes between frames: what it hovers
// must follow each change as a fresh hit test would, whatever wrote it (rects and flags are
// plain fields, written directly).
TEST(WidgetPointerTest, AStillPointerFollowsEveryLayoutChange) {
  struct Case {
    const char* name;
    Vector2 at;
    const char* before;  // the button hovered before the change ("" for none)
    // A plain function pointer: the lambdas capture nothing and reach everything through the
    // Screen they are given.
    void (*change)(Screen&);
    const char* after;
  };
  // Halving the reference size and doubling the screen both give a scale of 2. The buttons then
  // start at y 200, so the point at y 150 misses both and nothing is hovered.
  const Case cases[] = {
      {"nothing changes", {350, 150}, "Front", [](Screen&) {}, "Front"},
      {"a rect moves under the pointer", {700, 150}, "",
       [](Screen& s) { s.front->getComponent<Image>()->rect.x = 500; }, "Front"},
      {"a rect moves away", {350, 150}, "Front",
       [](Screen& s) { s.front->getComponent<Image>()->rect.y = 400; }, "Back"},
      {"the canvas's reference size halves", {350, 150}, "Front",
       [](Screen& s) { s.canvas->getComponent<Canvas>()->referenceResolution = {640, 360}; }, ""},
      {"its object slides away", {350, 150}, "Front",
       [](Screen& s) { s.front->transform().setLocalPosition({0, 300, 0}); }, "Back"},
      {"its object is deactivated", {350, 150}, "Front", [](Screen& s) { s.front->setActive(false); }, "Back"},
      {"the button is disabled", {350, 150}, "Front", [](Screen& s) { s.frontButton->setEnabled(false); }, "Back"},
      {"the button is not interactable", {350, 150}, "Front",
       [](Screen& s) { s.frontButton->interactable = false; }, "Back"},
      {"a group above it is not interactable", {350, 150}, "Front",
       [](Screen& s) { s.front->addComponent<WidgetGroup>()->interactable = false; }, "Back"},
      {"the canvas lets touches through", {350, 150}, "Front",
       [](Screen& s) { s.canvas->addComponent<WidgetGroup>()->blocksTouches = false; }, ""},
      {"the canvas is deactivated", {350, 150}, "Front", [](Screen& s) { s.canvas->setActive(false); }, ""},
      {"the canvas becomes a world canvas", {350, 150}, "Front",
       [](Screen& s) { s.canvas->getComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace; }, ""},
      {"the button is destroyed", {350, 150}, "Front", [](Screen& s) { s.engine.destroy(s.front); }, "Back"},
      {"the button goes under an inactive parent", {350, 150}, "Front",
       [](Screen& s) {
         // The new parent is inactive and also stands outside the canvas.
         GameObject* shelf = s.engine.createObject("Shelf");
         shelf->setActive(false);
         s.front->transform().setParent(&shelf->transform());
       },
       "Back"},
      {"the buttons swap places in the tree", {350, 150}, "Front",
       [](Screen& s) { s.front->transform().setSiblingIndex(0); }, "Back"},
      {"a button is added on top", {350, 150}, "Front",
       [](Screen& s) {
         // Added as the canvas's last child, its small rect of x 340 to 360 and y 140 to 160
         // surrounds the pointer.
         GameObject* top = s.engine.createObject("Top");
         top->transform().setParent(&s.canvas->transform());
         top->addComponent<Button>()->rect = rect(340, 140, 20, 20);
       },
       "Top"},
      {"the screen doubles", {350, 150}, "Front", [](Screen& s) { s.engine.app().setScreenSize(2560, 1440); }, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A fresh screen for each case, since the changes are not undone.
    Screen s;
    // No hovered button gives an empty string, matching "" in the table.
    auto hovered = [&s] { return s.pointer.hovered() ? s.pointer.hovered()->gameObject().name() : std::string(); };
    // The pointer is placed once only, so a later change of hover can come only from the layout.
    s.engine.input().injectPointer(k.at);
    s.engine.frame();
    s.engine.frame();  // a second frame with nothing changed
    EXPECT_EQ(hovered(), k.before);
    k.change(s);
    s.engine.frame();
    EXPECT_EQ(hovered(), k.after);
    // The same as a fresh hit test at the point.
    EXPECT_EQ(static_cast<const Component*>(s.pointer.hovered()), s.pointer.widgetAt(k.at));
  }
}

}  // namespace
}  // namespace vantrel
