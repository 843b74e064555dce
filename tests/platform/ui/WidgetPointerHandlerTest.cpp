/*
 * Checks that pointer and touch input injected into the engine reaches a handler component on a
 * widget as down, up and exit calls. A small screen is built with a button, a label on it and a
 * cover that can be laid over both. Input is injected and then a frame is run, and it is during
 * that frame that the calls arrive. The probe on the button adds a letter for each call to a
 * string, so a single comparison checks which calls came and in what order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetPointer.h"

#include "support/TestFiles.h"

namespace vantrel {

// Writes what it hears: "d" for down, "u" for up, "x" for exit.
class PointerProbe : public Behaviour, public IPointerHandler {
 public:
  std::string heard;
  void onPointerDown() override { heard += "d"; }
  void onPointerUp() override { heard += "u"; }
  void onPointerExit() override { heard += "x"; }
};

namespace {

using vantrel::testing::TempDir;

WidgetRect rect(float x, float y, float w, float h) {
  WidgetRect r;
  r.x = x;
  r.y = y;
  r.width = w;
  r.height = h;
  return r;
}

// A 1280 x 720 screen with a canvas: Button (an image at 100,100 200x100, the probe on it)
// with a Label child that takes its rect, and Cover, a later image drawn over the button.
struct Screen {
  // Declared before the engine, whose configuration reads its path. Members are destroyed in
  // reverse order, so the folder also outlives the engine.
  TempDir dir;
  Engine engine{[this] {
    EngineConfig c;
    c.dataDir = dir.path / "data";
    c.contentRoot = dir.path / "content";
    c.echoLog = false;
    return c;
  }()};
  WidgetPointer pointer{engine};
  GameObject* canvas = engine.createObject("Canvas");
  GameObject* button = engine.createObject("Button");
  GameObject* label = engine.createObject("Label");
  GameObject* cover = engine.createObject("Cover");
  PointerProbe* probe = nullptr;
  Image* coverImage = nullptr;

  Screen() {
    engine.app().setScreenSize(1280, 720);
    canvas->addComponent<Canvas>();
    button->transform().setParent(&canvas->transform());
    label->transform().setParent(&button->transform());
    cover->transform().setParent(&canvas->transform());
    button->addComponent<Image>()->rect = rect(100, 100, 200, 100);
    // The label gets no rect of its own and so covers the same area as the button, on top of it.
    label->addComponent<TextLabel>()->text = "GO";
    probe = button->addComponent<PointerProbe>();
    coverImage = cover->addComponent<Image>();
    coverImage->rect = rect(0, 0, 1280, 720);
    // The cover fills the whole screen and would take the presses, so it stays off until a case
    // turns it on.
    cover->setActive(false);
    engine.frame();
  }
  // Moves the pointer and runs one frame. A button of 1 presses, 0 releases, and the default -1
  // leaves the button as it was, which makes a plain move or, while pressed, a drag.
  void pointerAt(float x, float y, int button = -1) {
    // The position goes in ahead of the button, so that a press or release counts at the new place
    // within the same frame.
    engine.input().injectPointer({x, y});
    if (button >= 0) engine.input().injectPointerButton(button == 1);
    engine.frame();
  }
};

// The label is the topmost widget at the point but has no handler, so the press is passed up to
// its parent. From then on the button stays the pressed object until the release, even when the
// pointer is no longer over it.
TEST(WidgetPointerHandler, APressReachesTheHandlerThroughTheLabelAndTheReleaseComesBackWhereverItEnds) {
  Screen s;
  s.pointerAt(200, 150, 1);  // on the label, inside the button's rect
  EXPECT_EQ(s.probe->heard, "d");
  s.pointerAt(220, 160);  // moving on the button changes nothing
  EXPECT_EQ(s.probe->heard, "d");
  s.pointerAt(900, 500);  // off it: it is left
  EXPECT_EQ(s.probe->heard, "dx");
  s.pointerAt(900, 500, 0);  // released elsewhere: the pressed object still hears it
  EXPECT_EQ(s.probe->heard, "dxu");
}

TEST(WidgetPointerHandler, AFingerSlidingOffLeavesAndAFingerLiftedLeavesToo) {
  Screen s;
  Input& in = s.engine.input();
  in.injectTouch(4, TouchPhase::Began, {150, 120});
  s.engine.frame();
  // The button spans x 100 to 300 and y 100 to 200, so this point is well outside it.
  in.injectTouch(4, TouchPhase::Moved, {600, 600});
  s.engine.frame();
  EXPECT_EQ(s.probe->heard, "dx");
  in.injectTouch(4, TouchPhase::Ended, {600, 600});
  s.engine.frame();
  // The exit was told when the finger slid off, and lifting it adds just the up, not a second
  // exit.
  EXPECT_EQ(s.probe->heard, "dxu");
  s.probe->heard.clear();
  in.injectTouch(5, TouchPhase::Began, {150, 120});
  s.engine.frame();
  in.injectTouch(5, TouchPhase::Ended, {150, 120});
  s.engine.frame();
  // Lifted on the button, a finger leaves it as well, so an exit follows the up. A mouse released
  // on the button is still over it and gives "du" alone, as the cover cases show.
  EXPECT_EQ(s.probe->heard, "dux");
}

struct CoverCase {
  const char* name;
  // The opacity of the cover image; it matters when coverActive is set.
  float alpha;
  bool coverActive;
  bool probeEnabled;
  const char* heard;
};

const CoverCase kCovers[] = {
    {"nothing over the button", 1, false, true, "du"},
    {"an opaque image over it takes the press", 1, true, true, ""},
    {"a see-through image over it lets the press through", 0, true, true, "du"},
    {"a disabled handler hears nothing", 1, false, false, ""},
};

TEST(WidgetPointerHandler, TheTopmostWidgetTakesThePress) {
  for (const CoverCase& c : kCovers) {
    SCOPED_TRACE(c.name);
    // A new screen for each case, so that neither the letters heard nor a pressed state carries
    // over.
    Screen s;
    s.coverImage->color.a = c.alpha;
    s.cover->setActive(c.coverActive);
    s.probe->setEnabled(c.probeEnabled);
    // Press and release at the same point, so no exit is expected in any of the cases.
    s.pointerAt(200, 150, 1);
    s.pointerAt(200, 150, 0);
    EXPECT_EQ(s.probe->heard, c.heard);
  }
}

}  // namespace
}  // namespace vantrel
