// Selectors and values of the scenario language: which object a selector names, how a
// token reads as a value for a slot or an operation, and when a found value matches.
#include <cmath>
#include <functional>

#include "app/ScenarioSession.h"
#include "platform/assets/Assets.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Scene.h"

namespace vantrel::scenario {

// b is the expected value and sets the scale: against 1000 the allowed difference is 0.1, while
// for anything up to 1 in size it stays at 0.0001.
bool nearlyEqual(float a, float b) { return std::fabs(a - b) <= kTolerance * std::max(1.0f, std::fabs(b)); }
// Takes the shorter way round the circle, so 359.99 and 0 differ by 0.01 and match. The limit is
// 0.036 degrees.
bool nearlyEqualAngle(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d) <= kTolerance * 360.0f;
}
bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

GameObject* Session::findIn(const std::vector<GameObject*>& roots, std::string_view sel) {
  if (sel.find('/') != std::string_view::npos) return objectpath::findFromRoots(roots, sel);
  return objectpath::findNamed(roots, sel);
}

// The pointers are borrowed from staging_, which must be set, and are good only while it keeps
// those objects.
std::vector<GameObject*> Session::stagingObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : staging_->objects()) out.push_back(o.get());
  return out;
}

// Reads "#Tag" as a tag, "@Type" as a component type and anything else as a name or path. The
// first match wins, with no complaint about further ones. With `fixture` set, staging_ must exist.
GameObject* Session::select(const std::string& sel, bool fixture) {
  // fail() returns a bool, so the comma operator is used to record the error and still return a
  // null pointer.
  if (sel.empty()) return fail("empty selector"), nullptr;
  GameObject* found = nullptr;
  if (sel[0] == '#' || sel[0] == '@') {
    const TypeInfo* type = nullptr;
    if (sel[0] == '@') {
      type = TypeRegistry::global().find(sel.substr(1));
      if (!type || !type->isComponent) return fail("unknown component type '" + sel.substr(1) + "'"), nullptr;
    }
    auto matches = [&](GameObject& go) {
      return sel[0] == '#' ? go.compareTag(sel.substr(1)) : go.getComponent(type) != nullptr;
    };
    if (fixture) {
      for (GameObject* go : stagingObjects())
        if (matches(*go)) {
          found = go;
          break;
        }
    } else {
      engine_->forEachObject(true, [&](GameObject& go) {
        // The visitor returns true to go on to the next object and false to stop at the first
        // match.
        if (!matches(go)) return true;
        found = &go;
        return false;
      });
    }
  } else if (fixture) {
    found = findIn(staging_->roots(), sel);
  } else {
    for (auto& s : engine_->openScenes()) {
      if (!s->isLive()) continue;
      if ((found = findIn(s->roots(), sel))) break;
    }
  }
  if (!found) fail("no object '" + sel + "'");
  return found;
}

bool Session::reference(const std::string& text, Value* out) {
  objectpath::TypedPath ref = objectpath::splitTyped(text, true);
  std::string sel(ref.path), typeName(ref.typeName);
  // While a fixture is being described, references resolve inside it, not in the open scenes.
  GameObject* go = select(sel, describing());
  if (!go) return false;
  if (typeName.empty()) {
    *out = Value::reference(Kind::Object, go);
    return true;
  }
  const TypeInfo* type = TypeRegistry::global().find(typeName);
  if (!type || !type->isComponent) return fail("unknown component type '" + typeName + "'");
  Component* c = go->getComponent(type);
  if (!c) return fail("'" + sel + "' has no " + typeName);
  *out = Value::reference(Kind::Component, c);
  return true;
}

// Tries readings in a fixed order: quotes, "none", what the slot's kind demands, then the look of
// the text as bool, int, float and tuple. The order matters, since an earlier reading hides the
// later ones.
bool Session::parseFor(const Token& tok, const TypeDesc* desc, Value* out) {
  const std::string& s = tok.text;
  Kind k = desc ? desc->kind : Kind::None;
  // Quotes only protect spaces where the slot takes a name (an enum value, an asset, an
  // object's selector); elsewhere a quoted token is a string.
  bool named = k == Kind::Enum || k == Kind::Asset || k == Kind::Object || k == Kind::Component;
  if (tok.quoted && !named) {
    *out = Value(s);
    return true;
  }
  // Only the bare word clears a slot; a quoted "none" in a slot that takes a name is still looked
  // up as a name.
  if (s == "none" && !tok.quoted) {
    *out = Value();
    return true;
  }
  switch (k) {
    // A string slot takes the word as it is, so 12 becomes the text "12" and not a number.
    case Kind::String: *out = Value(s); return true;
    case Kind::Enum:
      // Numbers come first, so an enum can be given by value even when its names are not known.
      if (auto i = parseInt(s)) {
        *out = Value::enumValue(*i);
        return true;
      }
      if (desc->enumInfo) {
        int n = 0;
        if (!desc->enumInfo->valueOf(s, &n)) return fail("'" + s + "' is not a value of " + desc->enumInfo->name);
        *out = Value::enumValue(n);
        return true;
      }
      *out = Value(s);
      return true;
    case Kind::Object:
    case Kind::Component: return reference(s, out);
    case Kind::Asset: {
      const TypeInfo* type = desc->refType ? desc->refType() : nullptr;
      Asset* a = type ? engine_->assets().get(type, s) : nullptr;
      if (!a) return fail("unknown asset '" + s + "'");
      *out = Value::reference(Kind::Asset, a);
      return true;
    }
    default: break;
  }
  if (s == "true" || s == "false") {
    *out = Value(s == "true");
    return true;
  }
  // Int is tried before float, so 3 stays an int unless the slot is a float, where it becomes 3.0.
  if (auto i = parseInt(s)) {
    *out = k == Kind::Float ? Value(static_cast<float>(*i)) : Value(*i);
    return true;
  }
  if (auto f = parseFloat(s)) {
    *out = Value(*f);
    return true;
  }
  // Outside a Color slot the count of numbers picks the type: two make a Vector2, three a Vector3,
  // four a Color.
  if (auto v = parseTuple(s)) {
    const auto& n = *v;
    if (k == Kind::Color) *out = Value(Color{n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f});
    else if (n.size() == 2) *out = Value(Vector2{n[0], n[1]});
    else if (n.size() == 3) *out = Value(Vector3{n[0], n[1], n[2]});
    else *out = Value(Color{n[0], n[1], n[2], n[3]});
    return true;
  }
  // With no description to go by, a word that fits no literal form must be an object selector.
  if (!desc) return reference(s, out);
  return fail("cannot read '" + s + "' as " + (desc->name.empty() ? kindName(k) : desc->name));
}

// Numbers, booleans, tuples, quoted text and "none" are read by their look alone. Other words are
// tried as an enum name, then an object, then a string, so an enum name wins over an object of the
// same name.
bool Session::parseArg(const Token& tok, const OperationInfo& op, Value* out) {
  if (tok.quoted || tok.text == "none") return parseFor(tok, nullptr, out);
  const std::string& s = tok.text;
  bool numeric = parseFloat(s) || s == "true" || s == "false" || parseTuple(s);
  if (!numeric) {
    for (auto& o : op.overloads)
      if (o.argKind == Kind::Enum && o.argType && o.argType->enumInfo) {
        int n = 0;
        // The lookup only tests that the name exists; the argument passed on is the name itself,
        // not n.
        if (o.argType->enumInfo->valueOf(s, &n)) {
          *out = Value(s);
          return true;
        }
      }
    // Once an overload takes an object or component, a word that selects nothing is an error, even
    // if another overload takes a string.
    if (op.hasArgKind(Kind::Object) || op.hasArgKind(Kind::Component)) return reference(s, out);
    if (op.hasArgKind(Kind::String)) {
      *out = Value(s);
      return true;
    }
  }
  return parseFor(tok, nullptr, out);
}

bool Session::expectBool(const Token& tok, bool* out) {
  if (tok.text == "true" || tok.text == "false") {
    *out = tok.text == "true";
    return true;
  }
  return fail("expected true or false, got '" + tok.text + "'");
}

bool Session::matches(const Value& actual, const Token& tok, const TypeDesc* desc, const std::string& field) {
  if (!tok.quoted && actual.isNumber()) {
    // Both ends are included and widened by kTolerance, so "1..3" accepts 3.00005.
    if (auto r = parseRange(tok.text)) {
      float v = actual.asFloat();
      return v >= r->first - kTolerance && v <= r->second + kTolerance;
    }
  }
  // The description is checked as well, so that an object, component or asset slot is compared by
  // name even when the value in it is not a reference.
  if (actual.isReference() || (desc && (desc->kind == Kind::Object || desc->kind == Kind::Component ||
                                        desc->kind == Kind::Asset))) {
    Object* o = actual.asObject();
    if (tok.text == "none" && !tok.quoted) return o == nullptr;
    // Only the last path part counts, without its type: UI/Panel:Button is compared as "Panel".
    // This is a match by name, not identity, so another object called Panel passes too.
    std::string name = tok.text.substr(tok.text.rfind('/') == std::string::npos ? 0 : tok.text.rfind('/') + 1);
    size_t colon = name.rfind(':');
    if (colon != std::string::npos && !tok.quoted) name = name.substr(0, colon);
    return o && formatValue(actual) == name;
  }
  Value expected;
  // A token that cannot be read for this slot counts as no match.
  if (!parseFor(tok, desc, &expected)) return false;
  // The missing first letter lets the suffix fit both "eulerAngles" and names such as
  // "localEulerAngles". These fields compare as angles, where 360 equals 0.
  bool euler = endsWith(field, "ulerAngles");
  auto eq = [&](float a, float b) { return euler ? nearlyEqualAngle(a, b) : nearlyEqual(a, b); };
  switch (actual.kind()) {
    // An empty value matches none as well as an empty quoted string.
    case Kind::None: return expected.isNone() || (expected.kind() == Kind::String && expected.asString().empty());
    case Kind::Bool: return expected.kind() == Kind::Bool && expected.asBool() == actual.asBool();
    case Kind::Int:
    case Kind::Float:
    // Number kinds mix freely here: an int 3 matches an expected 3.0.
    case Kind::Enum: return expected.isNumber() && nearlyEqual(actual.asFloat(), expected.asFloat());
    case Kind::String: return expected.kind() == Kind::String && expected.asString() == actual.asString();
    case Kind::Vector2:
    case Kind::Vector3: {
      if (expected.kind() != Kind::Vector2 && expected.kind() != Kind::Vector3) return false;
      Vector3 a = actual.asVector3(), b = expected.asVector3();
      return eq(a.x, b.x) && eq(a.y, b.y) && eq(a.z, b.z);
    }
    case Kind::Quaternion: {
      if (expected.kind() != Kind::Vector3) return false;
      Vector3 a = actual.asQuaternion().eulerAngles(), b = expected.asVector3();
      // Compared angle by angle, so the expected triple must be the one eulerAngles() gives, apart
      // from full turns.
      return nearlyEqualAngle(a.x, b.x) && nearlyEqualAngle(a.y, b.y) && nearlyEqualAngle(a.z, b.z);
    }
    case Kind::Color: {
      // The default Color only gives b a value; the kind test below rejects the rest. Without a
      // Color description "(1,0,0)" reads as a Vector3 and so does not match.
      Color a = actual.asColor(), b = expected.kind() == Kind::Color ? expected.asColor() : Color{};
      return expected.kind() == Kind::Color && nearlyEqual(a.r, b.r) && nearlyEqual(a.g, b.g) &&
             nearlyEqual(a.b, b.b) && nearlyEqual(a.a, b.a);
    }
    default: return false;
  }
}

// The fixture is searched only when `grow` is set; without it the open scenes are searched, even
// while a fixture is being described.
bool Session::slot(const std::string& sel, const std::string& path, bool grow, GameObject** go, FieldSlot* out) {
  *go = select(sel, describing() && grow);
  if (!*go) return false;
  std::string why;
  if (!resolveFieldPath(**go, path, grow, out, &why)) return fail(why);
  return true;
}

// Null means error_ is already set, for an unknown type as well as for a component the object
// lacks.
Component* Session::componentOf(GameObject& go, const std::string& typeName) {
  const TypeInfo* type = TypeRegistry::global().find(typeName);
  if (!type || !type->isComponent) return fail("unknown component type '" + typeName + "'"), nullptr;
  Component* c = go.getComponent(type);
  if (!c) fail("'" + go.name() + "' has no " + typeName);
  return c;
}

// Only the exact words are taken; on any other, *down is left untouched.
bool Session::upDown(const Token& tok, bool* down) {
  if (tok.text == "down" || tok.text == "up") {
    *down = tok.text == "down";
    return true;
  }
  return fail("expected down or up, got '" + tok.text + "'");
}

}  // namespace vantrel::scenario
