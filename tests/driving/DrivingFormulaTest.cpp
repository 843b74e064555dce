// The formulas of the driving mode where the number is the point: the per-level table, the
// earning bands, the throttle bands, the task timer's text and level numbers in names.
#include <gtest/gtest.h>

#include "driving/HudCameraScript.h"
#include "driving/LevelSelection.h"
#include "driving/timeScript.h"
#include "driving/touchThrottle.h"

namespace vantrel {
namespace {

TEST(HudLevelTable, EveryLevelHasItsTimeAndLives) {
  struct Row {
    int level;
    float time;
    int lives;
  };
  const Row rows[] = {{0, 90, 5},   {1, 150, 2},  {4, 150, 2},  {5, 200, 2},  {6, 200, 2}, {7, 250, 2},
                      {8, 300, 2},  {9, 350, 2},  {10, 400, 2}, {11, 500, 1}, {20, 500, 1}};
  for (const Row& r : rows) {
    float time = -1;
    int lives = -1;
    ASSERT_TRUE(HudCameraScript::levelTable(r.level, &time, &lives)) << r.level;
    EXPECT_EQ(time, r.time) << r.level;
    EXPECT_EQ(lives, r.lives) << r.level;
  }
  for (int outside : {-1, 21, 1000}) {
    float time = -1;
    int lives = -1;
    EXPECT_FALSE(HudCameraScript::levelTable(outside, &time, &lives));
    EXPECT_EQ(time, -1);
    EXPECT_EQ(lives, -1);
  }
}

TEST(HudEarnings, BandsByTheFractionOfTimeLeft) {
  struct Case {
    float f;
    int current;
    int expected;
  };
  const Case cases[] = {
      {0.95f, 200, 200},  // above 0.9: the starting value stands
      {0.9f, 200, 150},   {0.6f, 200, 150}, {0.5f, 150, 120},  // 0.5 is in both bands; the later wins
      {0.4f, 150, 120},   {0.3f, 120, 90},  {0.1f, 120, 90},   {0.0f, 90, 90},
      {-0.01f, 90, 90},  // below zero (time up) nothing changes
  };
  for (const Case& c : cases) EXPECT_EQ(HudCameraScript::earningFor(c.f, c.current), c.expected) << c.f;
}

TEST(ThrottleLever, BandsFromTheBottomUp) {
  struct Case {
    float y;
    bool runway;
    float expected;
  };
  const Case cases[] = {{30.7061f, false, 15}, {31.7061f, false, 15}, {31.7061f, true, 0}, {31.8f, false, 30},
                        {32.7061f, false, 45}, {33.7061f, false, 60}, {34.7061f, false, 60}};
  for (const Case& c : cases) EXPECT_EQ(touchThrottle::throttleFor(c.y, c.runway), c.expected) << c.y;
}

TEST(TaskTimerText, MinutesAndSecondsWithTwoDigits) {
  EXPECT_EQ(timeScript::format(75.4f), "01:15");
  EXPECT_EQ(timeScript::format(0), "00:00");
  EXPECT_EQ(timeScript::format(600), "10:00");
  EXPECT_EQ(timeScript::format(59.99f), "00:59");
  // Just below zero both fields read minus one.
  EXPECT_EQ(timeScript::format(-0.01f), "-01:-01");
}

TEST(LevelButtonNames, TheNumberAtTheEnd) {
  EXPECT_EQ(LevelSelection::levelFromName("Level15"), 15);
  EXPECT_EQ(LevelSelection::levelFromName("Level20"), 20);
  EXPECT_EQ(LevelSelection::levelFromName("Level3"), 3);
  EXPECT_EQ(LevelSelection::levelFromName("Level0"), 0);
  // Seven characters or more read two digits: "Level1x" is no number.
  EXPECT_EQ(LevelSelection::levelFromName("Level1x"), -1);
  EXPECT_EQ(LevelSelection::levelFromName(""), -1);
  EXPECT_EQ(LevelSelection::levelFromName("LevelXX"), -1);
}

}  // namespace
}  // namespace vantrel
