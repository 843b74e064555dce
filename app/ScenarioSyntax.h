#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/TypeInfo.h"

namespace vantrel {

// One token of a scenario line. A quoted token keeps its text without the quotes.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line on spaces; `#` outside quotes starts a comment at the start of the line or
// as a word of its own (elsewhere "#Tag" stays a token); "..." holds spaces (with \" and
// \\ as escapes); a vector written with spaces, "(1, 2, 3)", is joined back into one token.
// Returns false with *why on an unterminated quote.
bool tokenize(std::string_view line, std::vector<Token>* out, std::string* why);

std::optional<int> parseInt(std::string_view s);
std::optional<float> parseFloat(std::string_view s);
// "(x,y)", "(x,y,z)" or "(x,y,z,w)": the numbers inside the parentheses.
std::optional<std::vector<float>> parseTuple(std::string_view s);
// "A..B" with two numbers.
std::optional<std::pair<float, float>> parseRange(std::string_view s);

// Whether `name` can name a bundle: a plain folder name inside the content folder (no path
// separator, not starting with '.', at most 255 bytes). False with *why saying what is wrong.
bool plainBundleName(const std::string& name, std::string* why);

// A value as scenarios print it: numbers shortest-first, vectors "(x,y,z)", strings quoted,
// references by object name, enums by name when known, "none" for nothing.
std::string formatValue(const Value& v, const TypeDesc* type = nullptr);
std::string formatFloat(float f);

}  // namespace vantrel
