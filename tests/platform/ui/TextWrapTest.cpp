/*
 * Checks how wrapText breaks text into lines, using a made-up measure of 10 px per character so
 * that widths can be counted by hand. Each case gives a text, a width limit and the exact lines
 * expected.
 */
#include <gtest/gtest.h>

#include "platform/ui/TextWrap.h"

namespace vantrel {
namespace {

// Every character 10 px wide.
float tenEach(const std::string& s) { return 10.0f * static_cast<float>(s.size()); }

TEST(TextWrapTest, LinesWiderThanTheRectBreakAtSpacesIntoEvenLinesThatFit) {
  struct Case {
    const char* name;
    std::string text;
    float maxWidth;
    std::vector<std::string> lines;
  };
  // Filling each line greedily is not enough. In the "last word" case the text is 37 characters,
  // 370 px against 360, so greedy filling would leave "tip" alone; the expected lines have 16 and
  // 20 characters.
  const Case cases[] = {
      {"fits: one line as it is", "drive to the flag", 200, {"drive to the flag"}},
      {"exactly as wide: not broken", "drive to", 80, {"drive to"}},
      {"too wide: as few lines as fit, evened out",
       "drive to the tar plant's flag (W/stick)", 200, {"drive to the", "tar plant's", "flag (W/stick)"}},
      {"a last word is not left alone on its line",
       "back up (S/stick back), ACTION to tip", 360, {"back up (S/stick", "back), ACTION to tip"}},
      {"the given line breaks stay, each line wrapped on its own",
       "Mission complete\nyou earned a hundred coins", 160, {"Mission complete", "you earned a", "hundred coins"}},
      {"an empty line between stays", "a\n\nb", 50, {"a", "", "b"}},
      {"a word wider than the rect keeps a line of its own, uncut",
       "go extraordinarily far", 100, {"go", "extraordinarily", "far"}},
      {"no width: never wrapped", "drive to the tar plant's flag", 0, {"drive to the tar plant's flag"}},
      {"runs of spaces in a wrapped line collapse", "aaaa    bbbb cccc", 100, {"aaaa bbbb", "cccc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wrapText(c.text, c.maxWidth, tenEach), c.lines);
  }
}

}  // namespace
}  // namespace vantrel
