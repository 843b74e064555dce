#pragma once
// Floats as text, the same on every build: the shortest text that reads back as exactly the
// same float (what std::to_chars writes), and reading a float as std::from_chars does.
// Standard libraries without floating-point to_chars/from_chars (libc++ 13, the web build's)
// get the portable forms below, which print and read exactly the same.
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::number_text {

// The shortest text that reads back as exactly v: fixed or scientific, whichever is
// shorter, fixed on a tie ("100", "0.1", "1e+10", "1.5e-07", "-0", "inf", "nan").
std::string shortest(float v);

// The float that the whole of s spells, as std::from_chars reads it (no leading '+' or
// space, no hex); nullopt when s is not a number or does not fit a float.
std::optional<float> parse(std::string_view s);

namespace detail {
// The forms built on the C library, used where the standard library lacks the float forms;
// always compiled so the native tests hold them to the standard library's output.
std::string shortestPortable(float v);
std::optional<float> parsePortable(std::string_view s);
}  // namespace detail

}  // namespace vantrel::number_text
