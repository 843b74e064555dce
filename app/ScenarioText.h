#pragma once
// Values written as scenario-language text, for the tools that write scenarios (the session
// recorder, the scene reload's replay lines).
#include <string>

#include "platform/math/NumberText.h"
#include "platform/math/Vector3.h"

namespace vantrel::scenario_text {

// The shortest text that reads back as exactly the same float, so a replay runs on the very
// numbers the session had.
inline std::string number(float v) { return number_text::shortest(v); }

// "(x,y,z)" with each part as number() writes it.
inline std::string vector(Vector3 v) {
  return std::string("(").append(number(v.x)).append(",").append(number(v.y)).append(",").append(number(v.z)).append(")");
}

// A token: quoted when it holds a space, a tab or '#' (quote signs cannot be written in a
// token and are dropped).
inline std::string token(const std::string& s) {
  bool plain = !s.empty();
  std::string clean;
  for (char c : s) {
    if (c == '"') continue;
    if (c == ' ' || c == '\t' || c == '#') plain = false;
    clean += c;
  }
  return plain ? clean : std::string("\"").append(clean).append("\"");
}

}  // namespace vantrel::scenario_text
