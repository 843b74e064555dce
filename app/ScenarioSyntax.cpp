/*
 * Turns the text of scenario lines into tokens and numbers, and engine values back into text.
 * tokenize() cuts a line into words, and the parse functions then read one whole word each, giving
 * nothing when any part of it does not fit. Tuples and ranges are cut at their separators and read
 * piece by piece through parseFloat(), so they share its rules, just as formatValue() prints its
 * floats through formatFloat(). No function keeps state between calls.
 */
#include "app/ScenarioSyntax.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/assets/Asset.h"
#include "platform/math/NumberText.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

bool tokenize(std::string_view line, std::vector<Token>* out, std::string* why) {
  out->clear();
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // A comment starts with '#' at the start of the line or as a word of its own ("# ...");
    // elsewhere "#Tag" is a tag selector.
    if (c == '#' && (out->empty() || i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t')) break;
    Token t;
    // A quote opens a quoted token only at the start of a word; inside a bare word it is an
    // ordinary character. An empty pair of quotes still gives a token, with empty text.
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        // A backslash before any other character stays in the text as written.
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          t.text += line[i++];
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          t.text += d;
        }
      }
      if (!closed) {
        *why = "unterminated quote";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
    }
    // "(1, 2, 3)" written with spaces: join the pieces back into one vector token.
    if (!t.quoted && !out->empty() && !out->back().quoted) {
      // For "(1, 2, 3)" the last token grows from "(1," to "(1,2," to "(1,2,3)", and the ')' then
      // stops the joining. Quoted tokens neither join nor get joined to.
      std::string& prev = out->back().text;
      if (!prev.empty() && prev.front() == '(' && prev.find(')') == std::string::npos) {
        prev += t.text;
        continue;
      }
    }
    out->push_back(std::move(t));
  }
  return true;
}

std::optional<int> parseInt(std::string_view s) {
  int v = 0;
  // from_chars does not accept a leading '+', so it is taken off first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up, so "12x" gives nothing, and so does a number too large for
  // int.
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

std::optional<float> parseFloat(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::optional<float> v = number_text::parse(s);
  // Infinity and NaN are refused, so callers get finite numbers only.
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::optional<std::vector<float>> parseTuple(std::string_view s) {
  if (s.size() < 3 || s.front() != '(' || s.back() != ')') return std::nullopt;
  s = s.substr(1, s.size() - 2);
  std::vector<float> out;
  while (true) {
    size_t comma = s.find(',');
    // On the last piece comma is npos, and substr then takes all that is left.
    auto f = parseFloat(s.substr(0, comma));
    if (!f) return std::nullopt;
    out.push_back(*f);
    if (comma == std::string_view::npos) break;
    s = s.substr(comma + 1);
  }
  if (out.size() < 2 || out.size() > 4) return std::nullopt;
  return out;
}

// Splits at the first "..", so "0.5..1.5" gives 0.5 and 1.5. The ends come back as written, with
// no check that the first is the smaller.
std::optional<std::pair<float, float>> parseRange(std::string_view s) {
  size_t dots = s.find("..");
  if (dots == std::string_view::npos || dots == 0) return std::nullopt;
  auto a = parseFloat(s.substr(0, dots));
  auto b = parseFloat(s.substr(dots + 2));
  if (!a || !b) return std::nullopt;
  return std::make_pair(*a, *b);
}

std::string formatFloat(float f) {
  // Rounding noise around zero (and -0) prints as 0, as it compares.
  if (std::fabs(f) < 5e-7f) return "0";
  char buf[32];
  // Six significant digits hide float noise: 0.1f prints as 0.1, while 1234567 prints as
  // 1.23457e+06.
  std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(f));
  return buf;
}

std::string formatValue(const Value& v, const TypeDesc* type) {
  switch (v.kind()) {
    case Kind::None: return "none";
    case Kind::Bool: return v.asBool() ? "true" : "false";
    case Kind::Int: return std::to_string(v.asInt());
    case Kind::Enum:
      if (type && type->enumInfo)
        if (const std::string* n = type->enumInfo->nameOf(v.asInt())) return *n;
      return std::to_string(v.asInt());
    case Kind::Float: return formatFloat(v.asFloat());
    case Kind::String: return "\"" + v.asString() + "\"";
    case Kind::Vector2: {
      Vector2 p = v.asVector2();
      return "(" + formatFloat(p.x) + "," + formatFloat(p.y) + ")";
    }
    case Kind::Vector3: {
      Vector3 p = v.asVector3();
      return "(" + formatFloat(p.x) + "," + formatFloat(p.y) + "," + formatFloat(p.z) + ")";
    }
    case Kind::Quaternion: {
      // Rotations print as three Euler angles rather than the four quaternion parts.
      Vector3 e = v.asQuaternion().eulerAngles();
      return "(" + formatFloat(e.x) + "," + formatFloat(e.y) + "," + formatFloat(e.z) + ")";
    }
    case Kind::Color: {
      Color c = v.asColor();
      return "(" + formatFloat(c.r) + "," + formatFloat(c.g) + "," + formatFloat(c.b) + "," + formatFloat(c.a) + ")";
    }
    case Kind::Object:
    case Kind::Component:
    case Kind::Asset: {
      Object* o = v.asObject();
      if (!o) return "none";
      if (auto* go = dynamic_cast<GameObject*>(o)) return go->name();
      // A component prints as the name of the object it sits on, without its type.
      if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().name();
      if (auto* a = dynamic_cast<const Asset*>(o)) return a->name();
      return "?";
    }
    default: return "?";
  }
}

bool plainBundleName(const std::string& name, std::string* why) {
  // 255 bytes is the longest name a folder can have on the file systems the game runs on.
  constexpr size_t kLongestName = 255;
  // Refusing a leading '.' also rules out "." and "..", which would name the content folder itself
  // or its parent.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name[0] == '.') {
    *why = "a bundle is named by a plain name, got '" + name + "'";
    return false;
  }
  if (name.size() > kLongestName) {
    *why = "a bundle name is at most " + std::to_string(kLongestName) + " bytes, got " + std::to_string(name.size());
    return false;
  }
  return true;
}

}  // namespace vantrel
