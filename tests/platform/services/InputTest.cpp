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

}  // namespace
}  // namespace vantrel
