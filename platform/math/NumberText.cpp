#include "platform/math/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace vantrel::number_text {

namespace detail {

std::string shortestPortable(float v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  const char* sign = std::signbit(v) ? "-" : "";
  if (v == 0) return std::string(sign) + "0";
  // The fewest significant digits that read back as v. printf gives the correctly rounded
  // digits; where v sits next to a power of two the neighbouring digit string may read back
  // when that one does not, so then both neighbours are tried, the nearer that reads back
  // winning (as to_chars chooses).
  const double mag = std::fabs(static_cast<double>(v));
  std::string mant;
  int exp = 0;
  for (int digits = 1; digits <= 9 && mant.empty(); ++digits) {
    char sci[40];
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, mag);
    const char* e = std::strchr(sci, 'e');
    long long m = 0;
    for (const char* p = sci; p < e; ++p)
      if (*p != '.') m = m * 10 + (*p - '0');
    const int e10 = std::atoi(e + 1);
    double best = INFINITY;
    for (long long cand : {m, m - 1, m + 1}) {
      if (cand <= 0) continue;
      char text[48];
      std::snprintf(text, sizeof text, "%llde%d", cand, e10 - (digits - 1));
      if (std::strtof(text, nullptr) != std::fabs(v)) continue;
      const double diff = std::fabs(std::strtod(text, nullptr) - mag);
      if (diff >= best) continue;
      best = diff;
      // Back to "d.ddd" form: one digit more when the neighbour carried (999 -> 1000).
      mant = std::to_string(cand);
      exp = e10 + static_cast<int>(mant.size()) - digits;
      if (cand == m) break;  // the correctly rounded digits are the nearest (ties to even)
    }
  }
  while (mant.size() > 1 && mant.back() == '0') mant.pop_back();

  std::string scientific = mant.substr(0, 1);
  if (mant.size() > 1) scientific.append(".").append(mant, 1);
  char expText[16];
  std::snprintf(expText, sizeof expText, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
  scientific += expText;

  std::string fixed;
  const int n = static_cast<int>(mant.size());
  if (exp >= n - 1) {
    // A whole number: its exact digits (as long as the shortest form, and nearer).
    char whole[48];
    std::snprintf(whole, sizeof whole, "%.0f", mag);
    fixed = whole;
  } else if (exp >= 0) {
    fixed = mant.substr(0, exp + 1) + "." + mant.substr(exp + 1);
  } else {
    fixed = "0." + std::string(-exp - 1, '0') + mant;
  }
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

std::optional<float> parsePortable(std::string_view s) {
  // The forms from_chars accepts: [-]digits[.digits][(e|E)[+|-]digits], [-]inf[inity],
  // [-]nan[(chars)]. strtof reads more (space, '+', hex), so the text is checked first.
  std::string_view body = s;
  if (!body.empty() && body.front() == '-') body.remove_prefix(1);
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  auto lower = [](std::string_view t) {
    std::string out(t);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
  };
  const std::string low = lower(body);
  if (low == "inf" || low == "infinity") return s.front() == '-' ? -INFINITY : INFINITY;
  if (low.rfind("nan", 0) == 0) {
    bool ok = low.size() == 3;
    if (low.size() > 4 && low[3] == '(' && low.back() == ')') {
      ok = true;
      for (size_t i = 4; i + 1 < low.size(); ++i)
        if (!(isDigit(low[i]) || (low[i] >= 'a' && low[i] <= 'z') || low[i] == '_')) ok = false;
    }
    if (!ok) return std::nullopt;
    return s.front() == '-' ? -NAN : NAN;
  }
  size_t i = 0, mantDigits = 0;
  while (i < body.size() && isDigit(body[i])) ++i, ++mantDigits;
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && isDigit(body[i])) ++i, ++mantDigits;
  }
  if (mantDigits == 0) return std::nullopt;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    size_t j = i + 1;
    if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < body.size() && isDigit(body[j])) ++j, ++expDigits;
    if (expDigits == 0) return std::nullopt;
    i = j;
  }
  if (i != body.size()) return std::nullopt;
  const std::string text(s);
  errno = 0;
  const float v = std::strtof(text.c_str(), nullptr);
  // Out of range means past the largest float or so small it reads as zero; a subnormal
  // result is a float like any other.
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return std::nullopt;
  return v;
}

}  // namespace detail

#if defined(__cpp_lib_to_chars)
std::string shortest(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::optional<float> parse(std::string_view s) {
  float v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}
#else
std::string shortest(float v) { return detail::shortestPortable(v); }
std::optional<float> parse(std::string_view s) { return detail::parsePortable(s); }
#endif

}  // namespace vantrel::number_text
