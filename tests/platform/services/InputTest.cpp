#include "platform/services/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

// What the pointer button looked like in each frame: "d" pressed, "u" let go, "h" held, "-" up.
std::string frames(Input& in, int n) {
  std::string seen;
  for (int i = 0; i < n; ++i) {
    in.beginFrame();
    seen += in.pointerDown() ? 'd' : in.pointerUp() ? 'u' : in.pointerHeld() ? 'h' : '-';
  }
  return seen;
}

// A click can start and end between two frames (a quick tap, or a window that drew slowly);
// every press and release must still reach the game, one change per frame.
TEST(InputTest, PointerPressesBetweenFramesAreNotLost) {
  struct Case {
    const char* what;
    std::vector<bool> presses;  // injected before the first frame
    const char* want;
  };
  const Case cases[] = {
      {"a press", {true}, "dhh"},
      {"a click within one frame", {true, false}, "du-"},
      {"two clicks within one frame", {true, false, true, false}, "dudu-"},
      {"a release of a button not held", {false}, "---"},
      {"the same press twice", {true, true}, "dhh"},
  };
  for (const Case& c : cases) {
    Input in;
    for (bool down : c.presses) in.injectPointerButton(down);
    std::string want = c.want;
    EXPECT_EQ(frames(in, static_cast<int>(want.size())), want) << c.what;
  }
}

// The window names keys as SDL does ("Space", "J"), game code and scenarios in lower case.
TEST(InputTest, KeyNamesMatchWhateverTheirCase) {
  Input in;
  in.injectKey("Space", true);
  in.injectKey("j", true);
  in.beginFrame();
  EXPECT_TRUE(in.getKey("space"));
  EXPECT_TRUE(in.getKeyDown("SPACE"));
  EXPECT_TRUE(in.getKey("J"));
  EXPECT_FALSE(in.getKey("escape"));
  in.injectKey("SPACE", false);
  in.beginFrame();
  EXPECT_FALSE(in.getKey("Space"));
  EXPECT_TRUE(in.getKeyUp("space"));
  // A name longer than the short ones lowered on the stack matches the same way.
  const std::string longName = "Keypad Extended Function Key Number 12";
  in.injectKey(longName, true);
  in.beginFrame();
  EXPECT_TRUE(in.getKey("keypad extended function key number 12"));
  EXPECT_TRUE(in.getKeyDown("KEYPAD EXTENDED FUNCTION KEY NUMBER 12"));
  EXPECT_FALSE(in.getKey("KEYPAD EXTENDED FUNCTION KEY NUMBER 1"));
}

// As on phones, the first finger is the pointer: the primary button is held while it is
// down and the pointer is where it is. A second finger does not take the pointer over.
TEST(InputTest, TheFirstFingerIsThePointer) {
  struct Step {
    std::vector<std::pair<int, TouchPhase>> touches;  // injected before this frame, at (10 * id, 5)
    char want;                                        // d pressed, u let go, h held, - up
    float x;                                          // pointer x this frame
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  using P = TouchPhase;
  const Case cases[] = {
      {"a tap", {{{{1, P::Began}}, 'd', 10}, {{{1, P::Ended}}, 'u', 10}, {{}, '-', 10}}},
      {"a hold and a move", {{{{2, P::Began}}, 'd', 20}, {{{2, P::Moved}}, 'h', 20}, {{}, 'h', 20}, {{{2, P::Ended}}, 'u', 20}}},
      {"a second finger leaves the pointer to the first",
       {{{{1, P::Began}}, 'd', 10}, {{{2, P::Began}}, 'h', 10}, {{{2, P::Ended}}, 'h', 10}, {{{1, P::Ended}}, 'u', 10}}},
      {"after the first finger lifts, a finger still down does not press",
       {{{{1, P::Began}}, 'd', 10}, {{{2, P::Began}}, 'h', 10}, {{{1, P::Ended}}, 'u', 10}, {{}, '-', 10}, {{{3, P::Began}}, 'd', 30}}},
      {"a tap between two frames presses and then lets go", {{{{4, P::Began}, {4, P::Ended}}, 'd', 40}, {{}, 'u', 40}, {{}, '-', 40}}},
      {"a cancelled touch lets go", {{{{1, P::Began}}, 'd', 10}, {{{1, P::Canceled}}, 'u', 10}}},
  };
  for (const Case& c : cases) {
    Input in;
    std::string seen, want;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      for (auto [id, phase] : s.touches) in.injectTouch(id, phase, {10.0f * static_cast<float>(id), 5});
      in.beginFrame();
      seen += in.pointerDown() ? 'd' : in.pointerUp() ? 'u' : in.pointerHeld() ? 'h' : '-';
      want += s.want;
      EXPECT_FLOAT_EQ(in.pointerPosition().x, s.x) << c.what << ", frame " << i;
    }
    EXPECT_EQ(seen, want) << c.what;
  }
}

// A finger moving the pointer takes it along; the mouse moves and presses it again once the
// finger is up.
TEST(InputTest, ThePointerFollowsItsFinger) {
  Input in;
  in.injectTouch(0, TouchPhase::Began, {100, 50});
  in.beginFrame();
  EXPECT_TRUE(in.pointerFromTouch());
  in.injectTouch(0, TouchPhase::Moved, {140, 60});
  in.beginFrame();
  EXPECT_FLOAT_EQ(in.pointerPosition().x, 140);
  EXPECT_FLOAT_EQ(in.pointerPosition().y, 60);
  in.injectTouch(0, TouchPhase::Ended, {150, 70});
  in.injectPointerButton(true);  // a mouse press as the finger lifts: it waits a frame
  in.beginFrame();
  EXPECT_TRUE(in.pointerUp());
  EXPECT_FALSE(in.pointerDown());
  EXPECT_TRUE(in.pointerFromTouch());
  EXPECT_FLOAT_EQ(in.pointerPosition().x, 150);
  in.beginFrame();
  EXPECT_FALSE(in.pointerFromTouch());
  EXPECT_TRUE(in.pointerDown());
  EXPECT_FLOAT_EQ(in.pointerPosition().x, 150);  // stays where the finger lifted
  in.injectPointer({5, 6});
  in.beginFrame();
  EXPECT_FLOAT_EQ(in.pointerPosition().x, 5);
}

}  // namespace
}  // namespace vantrel
