// Floats as text: the portable forms (the web build's) must write and read exactly what the
// standard library's to_chars/from_chars do, digit for digit.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "platform/math/NumberText.h"

namespace vantrel {
namespace {

// The reference text: to_chars with neither format nor precision gives the shortest digits that
// read back as the same float. It writes no terminating null, so the string must end at res.ptr.
std::string stdShortest(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Copies the bits with memcpy, since reading them through a cast pointer would be undefined
// behaviour. For example 0x3F800000 gives 1.0f.
float fromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

TEST(NumberTextTest, ShortestWritesWhatToCharsWrites) {
  struct Case {
    float v;
    const char* text;
  };
  // Whole numbers stay whole (100 is never "1e+02"), and fixed wins ties with scientific.
  const Case cases[] = {
      {100, "100"},        {0.1f, "0.1"},          {1e10f, "1e+10"},     {123456.f, "123456"},
      {1.5e-7f, "1.5e-07"}, {0.001f, "0.001"},     {1e-5f, "1e-05"},     {-2.5f, "-2.5"},
      {0.0f, "0"},         {-0.0f, "-0"},          {1e38f, "1e+38"},     {16777216.f, "16777216"},
      {3.4028235e38f, "3.4028235e+38"}, {1e-45f, "1e-45"}, {0.3f, "0.3"}, {1000000, "1e+06"},
      {120000, "120000"},  {std::numeric_limits<float>::infinity(), "inf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(number_text::shortest(c.v), c.text) << c.text;
    EXPECT_EQ(number_text::detail::shortestPortable(c.v), c.text) << c.text;
  }
  EXPECT_EQ(number_text::detail::shortestPortable(-std::numeric_limits<float>::infinity()), "-inf");
  // The library may spell a NaN its own way, so the expected text comes from it and not from a
  // literal.
  EXPECT_EQ(number_text::detail::shortestPortable(std::nanf("")), stdShortest(std::nanf("")));
}

TEST(NumberTextTest, PortableShortestMatchesToCharsAcrossTheFloats) {
  // Every power of two and its neighbours (where the rounding interval is lopsided), then
  // random bit patterns over every exponent, then small decimals as the game writes them.
  std::vector<float> values;
  // The exponent sits above the 23 mantissa bits; 255 is left out because it holds only infinities
  // and NaNs. At exponent 0 the steps -2 and -1 wrap to 0xFFFFFFFE and 0xFFFFFFFF, so two NaNs are
  // compared here as well.
  for (uint32_t exp = 0; exp < 255; ++exp)
    for (int32_t d = -2; d <= 2; ++d) values.push_back(fromBits((exp << 23) + static_cast<uint32_t>(d)));
  // A fixed seed gives the same floats on every run, so a mismatch can be reproduced.
  std::mt19937 rng(20270101);
  for (int i = 0; i < 300000; ++i) {
    const float f = fromBits(rng());
    if (std::isfinite(f)) values.push_back(f);
  }
  for (int i = -20000; i <= 20000; ++i) values.push_back(static_cast<float>(i) / 100.0f);
  int mismatches = 0;
  for (float v : values) {
    const std::string want = stdShortest(v), got = number_text::detail::shortestPortable(v);
    // The counter goes up only on a mismatch. The first five are printed, while the check after
    // the loop still sees the full count.
    if (want != got && ++mismatches <= 5) ADD_FAILURE() << want << " written as " << got;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextTest, ParseReadsWhatFromCharsReads) {
  const char* texts[] = {"1",      "-1",     "1.5",    ".5",     "5.",      "1e3",    "1E-3",   "2.5e+2",
                         "-0",     "0.1",    "inf",    "-INF",   "infinity", "nan",   "1e-50",  "1e50",
                         "1e-40",  "3.4028236e38", "",   "-",      ".",       "e5",     "1e",     "1e+",
                         "+1",     " 1",     "1 ",     "0x10",   "1.2.3",   "12abc",  "--1",    "1,5",
                         "nan(x)", "nanx",   "100000000000000000000000000000"};
  for (const char* t : texts) {
    const std::string_view s(t);
    float want = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), want);
    // from_chars succeeds on a valid prefix: "12abc" gives 12 and stops at the 'a'. Requiring the
    // end of the text turns that into a rejection, and "1e50" is rejected by its range error.
    const bool ok = ec == std::errc() && p == s.data() + s.size() && !s.empty();
    for (auto got : {number_text::parse(s), number_text::detail::parsePortable(s)}) {
      ASSERT_EQ(got.has_value(), ok) << '"' << t << '"';
      if (!ok) continue;
      // A NaN never equals itself, so only its being one is checked. Other values are compared by
      // their bytes, because == would accept 0 for "-0".
      if (std::isnan(want)) EXPECT_TRUE(std::isnan(*got)) << t;
      else EXPECT_EQ(std::memcmp(&want, &*got, sizeof want), 0) << t << " read as " << *got;
    }
  }
}

TEST(NumberTextTest, ShortestReadsBackAsTheSameFloat) {
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    const float f = fromBits(rng());
    if (!std::isfinite(f)) continue;
    auto back = number_text::detail::parsePortable(number_text::detail::shortestPortable(f));
    ASSERT_TRUE(back.has_value()) << f;
    EXPECT_EQ(*back, f);
  }
}

}  // namespace
}  // namespace vantrel
