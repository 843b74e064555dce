#include "app/ScenarioRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <unistd.h>

#include "app/ScenarioSyntax.h"
#include "platform/anim/Animator.h"
#include "platform/app/AppServices.h"
#include "platform/app/DebugLog.h"
#include "platform/assets/Assets.h"
#include "platform/content/SceneManager.h"
#include "platform/events/SceneEvent.h"
#include "platform/prefs/PrefStore.h"
#include "platform/reflect/FieldPath.h"
#include "platform/reflect/Invoke.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"

namespace vantrel {

namespace {

constexpr float kTolerance = 1e-4f;

// A fresh directory under the system's temporary folder, removed when the file is done.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-scenario-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

bool nearlyEqual(float a, float b) { return std::fabs(a - b) <= kTolerance * std::max(1.0f, std::fabs(b)); }
bool nearlyEqualAngle(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d) <= kTolerance * 360.0f;
}
bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// One scenario file running in its own engine.
class Session {
 public:
  Session(const ScenarioOptions& options, std::ostream& out, std::string label, ScenarioTotals* totals)
      : options_(options), out_(out), label_(std::move(label)), totals_(totals) {}

  void run(std::istream& in) {
    TempDir temp;
    EngineConfig config;
    config.dataDir = options_.dataDir.empty() ? temp.path() : options_.dataDir;
    config.contentRoot = options_.contentRoot;
    config.bundle = options_.bundle;
    config.echoLog = options_.echoLog;
    Engine engine(config);
    engine_ = &engine;
    engine.time().frameStep = dt_;

    std::string line;
    while (std::getline(in, line)) {
      ++lineNo_;
      std::vector<Token> tokens;
      std::string why;
      if (!tokenize(line, &tokens, &why)) {
        error(why);
        break;
      }
      if (tokens.empty()) continue;
      raw_ = line;
      if (!execute(tokens)) {
        error(error_);
        break;
      }
    }
    staging_.reset();
    engine_ = nullptr;
  }

 private:
  // ------------------------------------------------------------------ reporting
  std::string where() const { return label_ + ":" + std::to_string(lineNo_) + ": "; }
  void error(const std::string& why) {
    out_ << where() << "error: " << why << "\n";
    ++totals_->errored;
  }
  bool fail(std::string why) {
    error_ = std::move(why);
    return false;
  }
  // The text of the line after its first `skip` tokens, as written (comment removed).
  std::string restOfLine(const std::vector<Token>& t, size_t skip) const {
    std::string s;
    for (size_t i = skip; i < t.size(); ++i) {
      if (!s.empty()) s += ' ';
      s += t[i].quoted ? "\"" + t[i].text + "\"" : t[i].text;
    }
    return s;
  }
  // Counts one expectation; a failed one says what was expected and what was found.
  void check(bool ok, const std::vector<Token>& t, const std::string& actual) {
    if (ok) {
      ++totals_->passed;
      return;
    }
    ++totals_->failed;
    out_ << where() << "expected " << restOfLine(t, 1) << ", got " << actual << "\n";
  }
  void print(const std::vector<Token>& t, const std::string& actual) {
    out_ << where() << restOfLine(t, 1) << " = " << actual << "\n";
  }

  bool want(const std::vector<Token>& t, size_t min, size_t max, const char* usage) {
    if (t.size() < min || t.size() > max) return fail(std::string("usage: ") + usage);
    return true;
  }

  // ------------------------------------------------------------------ selectors
  static GameObject* findIn(const std::vector<GameObject*>& roots, std::string_view sel) {
    size_t slash = sel.find('/');
    if (slash != std::string_view::npos) {
      std::string_view rootName = sel.substr(0, slash);
      for (GameObject* r : roots)
        if (r->name() == rootName)
          if (Transform* found = r->transform().find(sel.substr(slash + 1))) return &found->gameObject();
      return nullptr;
    }
    GameObject* found = nullptr;
    std::function<void(GameObject&)> walk = [&](GameObject& go) {
      if (found) return;
      if (go.name() == sel) {
        found = &go;
        return;
      }
      for (Transform* c : go.transform().children()) walk(c->gameObject());
    };
    for (GameObject* r : roots) walk(*r);
    return found;
  }
  std::vector<GameObject*> stagingObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : staging_->objects()) out.push_back(o.get());
    return out;
  }

  // Finds the object a selector names: in the fixture being described when `fixture` is set,
  // else in the open scenes (inactive objects included). Null with error_ set when nothing matches.
  GameObject* select(const std::string& sel, bool fixture) {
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
  bool describing() const { return staging_ != nullptr; }

  // "SELECTOR" or "SELECTOR:Type" as a reference value.
  bool reference(const std::string& text, Kind want, Value* out) {
    std::string sel = text;
    std::string typeName;
    size_t colon = text.rfind(':');
    if (colon != std::string::npos && colon > 0) {
      sel = text.substr(0, colon);
      typeName = text.substr(colon + 1);
    }
    GameObject* go = select(sel, describing());
    if (!go) return false;
    if (typeName.empty()) {
      *out = Value::reference(want == Kind::Component ? Kind::Object : Kind::Object, go);
      return true;
    }
    const TypeInfo* type = TypeRegistry::global().find(typeName);
    if (!type || !type->isComponent) return fail("unknown component type '" + typeName + "'");
    Component* c = go->getComponent(type);
    if (!c) return fail("'" + sel + "' has no " + typeName);
    *out = Value::reference(Kind::Component, c);
    return true;
  }

  // ------------------------------------------------------------------ values
  // A token read for a slot of the given description (null: whatever it looks like).
  bool parseFor(const Token& tok, const TypeDesc* desc, Value* out) {
    const std::string& s = tok.text;
    Kind k = desc ? desc->kind : Kind::None;
    // Quotes only protect spaces where the slot takes a name (an enum value, an asset, an
    // object's selector); elsewhere a quoted token is a string.
    bool named = k == Kind::Enum || k == Kind::Asset || k == Kind::Object || k == Kind::Component;
    if (tok.quoted && !named) {
      *out = Value(s);
      return true;
    }
    if (s == "none" && !tok.quoted) {
      *out = Value();
      return true;
    }
    switch (k) {
      case Kind::String: *out = Value(s); return true;
      case Kind::Enum:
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
      case Kind::Component: return reference(s, k, out);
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
    if (auto i = parseInt(s)) {
      *out = k == Kind::Float ? Value(static_cast<float>(*i)) : Value(*i);
      return true;
    }
    if (auto f = parseFloat(s)) {
      *out = Value(*f);
      return true;
    }
    if (auto v = parseTuple(s)) {
      const auto& n = *v;
      if (k == Kind::Color) *out = Value(Color{n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f});
      else if (n.size() == 2) *out = Value(Vector2{n[0], n[1]});
      else if (n.size() == 3) *out = Value(Vector3{n[0], n[1], n[2]});
      else *out = Value(Color{n[0], n[1], n[2], n[3]});
      return true;
    }
    if (!desc) return reference(s, Kind::Object, out);
    return fail("cannot read '" + s + "' as " + (desc->name.empty() ? kindName(k) : desc->name));
  }

  // An argument for an operation: read to fit one of its overloads.
  bool parseArg(const Token& tok, const OperationInfo& op, Value* out) {
    if (tok.quoted || tok.text == "none") return parseFor(tok, nullptr, out);
    const std::string& s = tok.text;
    bool numeric = parseFloat(s) || s == "true" || s == "false" || parseTuple(s);
    if (!numeric) {
      for (auto& o : op.overloads)
        if (o.argKind == Kind::Enum && o.argType && o.argType->enumInfo) {
          int n = 0;
          if (o.argType->enumInfo->valueOf(s, &n)) {
            *out = Value(s);
            return true;
          }
        }
      if (op.hasArgKind(Kind::Object) || op.hasArgKind(Kind::Component)) return reference(s, Kind::Object, out);
      if (op.hasArgKind(Kind::String)) {
        *out = Value(s);
        return true;
      }
    }
    return parseFor(tok, nullptr, out);
  }

  bool expectBool(const Token& tok, bool* out) {
    if (tok.text == "true" || tok.text == "false") {
      *out = tok.text == "true";
      return true;
    }
    return fail("expected true or false, got '" + tok.text + "'");
  }

  // Whether an actual value matches what the line expects.
  bool matches(const Value& actual, const Token& tok, const TypeDesc* desc, const std::string& field) {
    if (!tok.quoted && actual.isNumber()) {
      if (auto r = parseRange(tok.text)) {
        float v = actual.asFloat();
        return v >= r->first - kTolerance && v <= r->second + kTolerance;
      }
    }
    if (actual.isReference() || (desc && (desc->kind == Kind::Object || desc->kind == Kind::Component ||
                                          desc->kind == Kind::Asset))) {
      Object* o = actual.asObject();
      if (tok.text == "none" && !tok.quoted) return o == nullptr;
      std::string name = tok.text.substr(tok.text.rfind('/') == std::string::npos ? 0 : tok.text.rfind('/') + 1);
      size_t colon = name.rfind(':');
      if (colon != std::string::npos && !tok.quoted) name = name.substr(0, colon);
      return o && formatValue(actual) == name;
    }
    Value expected;
    if (!parseFor(tok, desc, &expected)) return false;
    bool euler = endsWith(field, "ulerAngles");
    auto eq = [&](float a, float b) { return euler ? nearlyEqualAngle(a, b) : nearlyEqual(a, b); };
    switch (actual.kind()) {
      case Kind::None: return expected.isNone() || (expected.kind() == Kind::String && expected.asString().empty());
      case Kind::Bool: return expected.kind() == Kind::Bool && expected.asBool() == actual.asBool();
      case Kind::Int:
      case Kind::Float:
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
        return nearlyEqualAngle(a.x, b.x) && nearlyEqualAngle(a.y, b.y) && nearlyEqualAngle(a.z, b.z);
      }
      case Kind::Color: {
        Color a = actual.asColor(), b = expected.kind() == Kind::Color ? expected.asColor() : Color{};
        return expected.kind() == Kind::Color && nearlyEqual(a.r, b.r) && nearlyEqual(a.g, b.g) &&
               nearlyEqual(a.b, b.b) && nearlyEqual(a.a, b.a);
      }
      default: return false;
    }
  }

  // ------------------------------------------------------------------ fields
  bool slot(const std::string& sel, const std::string& path, bool grow, GameObject** go, FieldSlot* out) {
    *go = select(sel, describing() && grow);
    if (!*go) return false;
    std::string why;
    if (!resolveFieldPath(**go, path, grow, out, &why)) return fail(why);
    return true;
  }

  Component* componentOf(GameObject& go, const std::string& typeName) {
    const TypeInfo* type = TypeRegistry::global().find(typeName);
    if (!type || !type->isComponent) return fail("unknown component type '" + typeName + "'"), nullptr;
    Component* c = go.getComponent(type);
    if (!c) fail("'" + go.name() + "' has no " + typeName);
    return c;
  }

  // ------------------------------------------------------------------ commands
  bool execute(const std::vector<Token>& t) {
    const std::string& cmd = t[0].text;
    if (t[0].quoted) return fail("a line starts with a command, got a string");
    static const std::map<std::string, bool (Session::*)(const std::vector<Token>&)> table{
        {"bundle", &Session::cmdBundle},     {"seed", &Session::cmdSeed},       {"platform", &Session::cmdPlatform},
        {"screen", &Session::cmdScreen},     {"pref", &Session::cmdPref},       {"load", &Session::cmdLoad},
        {"scene", &Session::cmdScene},       {"object", &Session::cmdObject},   {"component", &Session::cmdComponent},
        {"set", &Session::cmdSet},           {"listen", &Session::cmdListen},   {"play", &Session::cmdPlay},
        {"frames", &Session::cmdFrames},     {"dt", &Session::cmdDt},           {"wait", &Session::cmdWait},
        {"call", &Session::cmdCall},         {"click", &Session::cmdClick},     {"activate", &Session::cmdActivate},
        {"move", &Session::cmdMove},         {"key", &Session::cmdKey},         {"axis", &Session::cmdAxis},
        {"button", &Session::cmdButton},     {"touch", &Session::cmdTouch},     {"pointer", &Session::cmdPointer},
        {"accel", &Session::cmdAccel},       {"expect", &Session::cmdExpect},   {"print", &Session::cmdPrint},
    };
    auto it = table.find(cmd);
    if (it == table.end()) return fail("unknown command '" + cmd + "'");
    return (this->*it->second)(t);
  }

  bool cmdBundle(const std::vector<Token>& t) {
    if (!want(t, 2, 2, "bundle NAME")) return false;
    if (loadedAny_) return fail("bundle must come before any load");
    const std::string& name = t[1].text;
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name[0] == '.')
      return fail("a bundle is named by a plain name, got '" + name + "'");
    engine_->scenes().setBundle(name);
    if (!std::filesystem::is_directory(engine_->scenes().bundleDir())) return fail("no bundle '" + name + "'");
    return true;
  }

  bool cmdSeed(const std::vector<Token>& t) {
    if (!want(t, 2, 2, "seed N")) return false;
    auto n = parseInt(t[1].text);
    if (!n) return fail("seed takes an integer, got '" + t[1].text + "'");
    engine_->random().seed(static_cast<uint32_t>(*n));
    return true;
  }

  bool cmdPlatform(const std::vector<Token>& t) {
    if (!want(t, 2, 2, "platform device|editor")) return false;
    if (t[1].text == "device") engine_->app().setPlatform(PlatformKind::Device);
    else if (t[1].text == "editor") engine_->app().setPlatform(PlatformKind::Editor);
    else return fail("usage: platform device|editor");
    return true;
  }

  bool cmdScreen(const std::vector<Token>& t) {
    if (!want(t, 3, 3, "screen W H")) return false;
    auto w = parseInt(t[1].text), h = parseInt(t[2].text);
    if (!w || !h || *w < 1 || *h < 1) return fail("screen takes two positive integers");
    engine_->app().setScreenSize(*w, *h);
    return true;
  }

  bool cmdPref(const std::vector<Token>& t) {
    if (!want(t, 4, 4, "pref int|float|string KEY VALUE")) return false;
    const std::string& type = t[1].text;
    const std::string& key = t[2].text;
    if (type == "int") {
      auto v = parseInt(t[3].text);
      if (!v) return fail("'" + t[3].text + "' is not an integer");
      engine_->prefs().setInt(key, *v);
    } else if (type == "float") {
      auto v = parseFloat(t[3].text);
      if (!v) return fail("'" + t[3].text + "' is not a number");
      engine_->prefs().setFloat(key, *v);
    } else if (type == "string") {
      engine_->prefs().setString(key, t[3].text);
    } else {
      return fail("usage: pref int|float|string KEY VALUE");
    }
    return true;
  }

  bool cmdLoad(const std::vector<Token>& t) {
    if (!want(t, 2, 2, "load SCENE")) return false;
    std::string why;
    loadedAny_ = true;
    if (!engine_->scenes().loadSceneNow(t[1].text, LoadMode::Single, &why)) return fail(why);
    return true;
  }

  bool cmdScene(const std::vector<Token>& t) {
    if (!want(t, 2, 2, "scene NAME")) return false;
    staging_ = std::make_unique<Scene>(t[1].text);
    return true;
  }

  bool cmdObject(const std::vector<Token>& t) {
    if (!want(t, 2, 5, "object PATH [tag=T] [layer=N] [inactive]")) return false;
    if (!describing()) return fail("object comes after scene NAME");
    const std::string& path = t[1].text;
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return fail("an object needs a name");
    if (findIn(staging_->roots(), path) && path.find('/') != std::string::npos)
      return fail("object '" + path + "' is already described");
    for (GameObject* r : staging_->roots())
      if (slash == std::string::npos && r->name() == path) return fail("object '" + path + "' is already described");
    GameObject* parent = nullptr;
    if (slash != std::string::npos) {
      parent = findIn(staging_->roots(), path.substr(0, slash));
      if (!parent) return fail("describe the parent '" + path.substr(0, slash) + "' first");
    }
    std::string tag;
    int layer = 0;
    bool inactive = false;
    for (size_t i = 2; i < t.size(); ++i) {
      const std::string& opt = t[i].text;
      if (opt.rfind("tag=", 0) == 0) {
        tag = opt.substr(4);
      } else if (opt.rfind("layer=", 0) == 0) {
        auto l = parseInt(opt.substr(6));
        if (!l || *l < 0 || *l > 31) return fail("layer takes an integer from 0 to 31");
        layer = *l;
      } else if (opt == "inactive") {
        inactive = true;
      } else {
        return fail("unknown object option '" + opt + "'");
      }
    }
    GameObject* go = engine_->createObjectIn(*staging_, name);
    if (parent) go->transform().setParent(&parent->transform(), false);
    if (!tag.empty()) go->setTag(tag);
    go->setLayer(layer);
    if (inactive) go->setActive(false);
    return true;
  }

  bool cmdComponent(const std::vector<Token>& t) {
    if (!want(t, 3, 3, "component SELECTOR Type")) return false;
    GameObject* go = select(t[1].text, describing());
    if (!go) return false;
    const TypeInfo* type = TypeRegistry::global().find(t[2].text);
    if (!type || !type->isComponent) return fail("unknown component type '" + t[2].text + "'");
    if (!go->addComponent(type)) return fail("a " + t[2].text + " cannot be added");
    return true;
  }

  bool cmdSet(const std::vector<Token>& t) {
    if (!want(t, 4, 4, "set SELECTOR Type.path VALUE")) return false;
    GameObject* go = nullptr;
    FieldSlot s;
    if (!slot(t[1].text, t[2].text, true, &go, &s)) return false;
    Value v;
    if (!parseFor(t[3], s.type, &v)) return false;
    std::string why;
    if (!s.set(v, &why)) return fail(t[2].text + ": " + why);
    return true;
  }

  bool cmdListen(const std::vector<Token>& t) {
    if (!want(t, 5, 6, "listen SELECTOR Type.eventPath TARGET Type.Operation [ARG]")) return false;
    GameObject* go = nullptr;
    FieldSlot s;
    if (!slot(t[1].text, t[2].text, true, &go, &s)) return false;
    SceneEvent* ev = s.event();
    if (!ev) return fail(t[2].text + " is not an event");
    GameObject* target = select(t[3].text, describing());
    if (!target) return false;
    const std::string& opPath = t[4].text;
    size_t dot = opPath.find('.');
    if (dot == std::string::npos) return fail("an operation reads Type.Operation, got '" + opPath + "'");
    PersistentCall call;
    call.target = target;
    call.component = opPath.substr(0, dot);
    call.operation = opPath.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::global().find(call.component);
    if (!type) return fail("unknown type '" + call.component + "'");
    const OperationInfo* op = type->operation(call.operation);
    if (!op) return fail(call.component + " has no operation '" + call.operation + "'");
    if (t.size() == 6 && !parseArg(t[5], *op, &call.argument)) return false;
    if (!op->pick(call.argument))
      return fail(opPath + " takes no " + std::string(kindName(call.argument.kind())) + " argument");
    ev->calls.push_back(std::move(call));
    return true;
  }

  bool cmdPlay(const std::vector<Token>& t) {
    if (!want(t, 1, 1, "play")) return false;
    if (!describing()) return fail("play comes after scene NAME");
    loadedAny_ = true;
    engine_->scenes().openScene(std::move(staging_), LoadMode::Single);
    return true;
  }

  void runFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(dt_);
  }

  bool cmdFrames(const std::vector<Token>& t) {
    if (!want(t, 2, 2, "frames N")) return false;
    auto n = parseInt(t[1].text);
    if (!n || *n < 0) return fail("frames takes a count, got '" + t[1].text + "'");
    runFrames(*n);
    return true;
  }

  bool cmdDt(const std::vector<Token>& t) {
    if (!want(t, 2, 2, "dt SECONDS")) return false;
    auto s = parseFloat(t[1].text);
    if (!s || *s <= 0) return fail("dt takes a positive number of seconds");
    dt_ = *s;
    engine_->time().frameStep = dt_;
    return true;
  }

  bool cmdWait(const std::vector<Token>& t) {
    if (!want(t, 2, 2, "wait SECONDS")) return false;
    auto s = parseFloat(t[1].text);
    if (!s || *s < 0) return fail("wait takes a number of seconds");
    double until = engine_->time().unscaledTime + *s - 1e-6;
    while (engine_->time().unscaledTime < until) engine_->frame(dt_);
    return true;
  }

  bool cmdCall(const std::vector<Token>& t) {
    if (!want(t, 3, 4, "call SELECTOR Type.Operation [ARG]")) return false;
    GameObject* go = select(t[1].text, false);
    if (!go) return false;
    const std::string& opPath = t[2].text;
    size_t dot = opPath.find('.');
    if (dot == std::string::npos) return fail("an operation reads Type.Operation, got '" + opPath + "'");
    std::string typeName = opPath.substr(0, dot), opName = opPath.substr(dot + 1);
    Object* target = go;
    if (typeName != "GameObject") {
      target = componentOf(*go, typeName);
      if (!target) return false;
    }
    const OperationInfo* op = nullptr;
    for (const TypeInfo* ty = target->typeInfo(); ty && !op; ty = ty->base) op = ty->operation(opName);
    if (!op) return fail(typeName + " has no operation '" + opName + "'");
    Value arg;
    if (t.size() == 4 && !parseArg(t[3], *op, &arg)) return false;
    switch (callOperation(*target, opName, arg)) {
      case CallResult::Done: return true;
      case CallResult::NoOperation: return fail(typeName + " has no operation '" + opName + "'");
      case CallResult::NoOverload:
        return fail(opPath + " takes no " + std::string(kindName(arg.kind())) + " argument");
    }
    return true;
  }

  bool cmdClick(const std::vector<Token>& t) {
    if (!want(t, 2, 2, "click SELECTOR")) return false;
    GameObject* go = select(t[1].text, false);
    if (!go) return false;
    Button* b = go->getComponent<Button>();
    if (!b) return fail("'" + t[1].text + "' has no Button");
    b->click();
    return true;
  }

  bool cmdActivate(const std::vector<Token>& t) {
    if (!want(t, 3, 3, "activate SELECTOR true|false")) return false;
    GameObject* go = select(t[1].text, describing());
    bool on = false;
    if (!go || !expectBool(t[2], &on)) return false;
    go->setActive(on);
    return true;
  }

  bool cmdMove(const std::vector<Token>& t) {
    if (!want(t, 3, 3, "move SELECTOR (x,y,z)")) return false;
    GameObject* go = select(t[1].text, describing());
    if (!go) return false;
    auto v = parseTuple(t[2].text);
    if (!v || v->size() != 3) return fail("move takes a position (x,y,z)");
    go->transform().setPosition({(*v)[0], (*v)[1], (*v)[2]});
    return true;
  }

  bool upDown(const Token& tok, bool* down) {
    if (tok.text == "down" || tok.text == "up") {
      *down = tok.text == "down";
      return true;
    }
    return fail("expected down or up, got '" + tok.text + "'");
  }

  bool cmdKey(const std::vector<Token>& t) {
    bool down = false;
    if (!want(t, 3, 3, "key NAME down|up") || !upDown(t[2], &down)) return false;
    engine_->input().injectKey(t[1].text, down);
    return true;
  }

  bool cmdButton(const std::vector<Token>& t) {
    bool down = false;
    if (!want(t, 3, 3, "button NAME down|up") || !upDown(t[2], &down)) return false;
    engine_->input().injectButton(t[1].text, down);
    return true;
  }

  bool cmdAxis(const std::vector<Token>& t) {
    if (!want(t, 3, 3, "axis NAME VALUE")) return false;
    auto v = parseFloat(t[2].text);
    if (!v) return fail("axis takes a number, got '" + t[2].text + "'");
    engine_->input().setAxis(t[1].text, *v);
    return true;
  }

  bool cmdTouch(const std::vector<Token>& t) {
    if (!want(t, 5, 5, "touch ID began|moved|stationary|ended X Y")) return false;
    auto id = parseInt(t[1].text);
    auto x = parseFloat(t[3].text), y = parseFloat(t[4].text);
    static const std::map<std::string, TouchPhase> phases{{"began", TouchPhase::Began},
                                                          {"moved", TouchPhase::Moved},
                                                          {"stationary", TouchPhase::Stationary},
                                                          {"ended", TouchPhase::Ended},
                                                          {"canceled", TouchPhase::Canceled}};
    auto phase = phases.find(t[2].text);
    if (!id || !x || !y || phase == phases.end()) return fail("usage: touch ID began|moved|stationary|ended X Y");
    engine_->input().injectTouch(*id, phase->second, {*x, *y});
    return true;
  }

  bool cmdPointer(const std::vector<Token>& t) {
    if (!want(t, 3, 4, "pointer X Y [down|held|up]")) return false;
    auto x = parseFloat(t[1].text), y = parseFloat(t[2].text);
    if (!x || !y) return fail("pointer takes a screen position X Y");
    Input& in = engine_->input();
    in.injectPointer({*x, *y});
    if (t.size() == 4) {
      const std::string& b = t[3].text;
      if (b == "down") in.injectPointerButton(true);
      else if (b == "up") in.injectPointerButton(false);
      else if (b == "held") {
        if (!in.pointerHeld()) in.injectPointerButton(true);
      } else {
        return fail("expected down, held or up, got '" + b + "'");
      }
    }
    return true;
  }

  bool cmdAccel(const std::vector<Token>& t) {
    if (!want(t, 4, 4, "accel X Y Z")) return false;
    auto x = parseFloat(t[1].text), y = parseFloat(t[2].text), z = parseFloat(t[3].text);
    if (!x || !y || !z) return fail("accel takes three numbers");
    engine_->input().setAcceleration({*x, *y, *z});
    return true;
  }

  // ------------------------------------------------------------------ expect / print
  // Reads what an expectation looks at. With `printing` the value token is absent.
  // On success *actual is the found value as printed, *ok whether it matches.
  bool observe(const std::vector<Token>& t, bool printing, std::string* actual, bool* ok) {
    if (t.size() < 2) return fail("usage: " + t[0].text + " WHAT ...");
    const std::string& what = t[1].text;
    size_t n = t.size();
    auto need = [&](size_t args, const char* usage) {
      size_t expected = 2 + args + (printing ? 0 : 1);
      if (n == expected) return true;
      // The usage ends with the expected value, which print does not take.
      std::string u = usage;
      if (printing) u = u.substr(0, u.rfind(' '));
      return fail("usage: " + t[0].text + " " + u);
    };
    const Token* value = printing ? nullptr : &t.back();
    auto number = [&](float actualValue) {
      *actual = formatFloat(actualValue);
      if (!value) return true;
      if (auto r = parseRange(value->text)) {
        *ok = actualValue >= r->first - kTolerance && actualValue <= r->second + kTolerance;
        return true;
      }
      auto f = parseFloat(value->text);
      if (!f) return fail("expected a number, got '" + value->text + "'");
      *ok = nearlyEqual(actualValue, *f);
      return true;
    };
    auto boolean = [&](bool actualValue) {
      *actual = actualValue ? "true" : "false";
      bool want = false;
      if (!value) return true;
      if (!expectBool(*value, &want)) return false;
      *ok = want == actualValue;
      return true;
    };

    if (what == "pref") {
      if (!need(2, "pref int|float|string KEY VALUE")) return false;
      const std::string& type = t[2].text;
      const std::string& key = t[3].text;
      PrefStore& p = engine_->prefs();
      if (type == "int") return number(static_cast<float>(p.getInt(key))) && intExact(p.getInt(key), value, ok);
      if (type == "float") return number(p.getFloat(key));
      if (type == "string") {
        *actual = "\"" + p.getString(key) + "\"";
        if (value) *ok = p.getString(key) == value->text;
        return true;
      }
      return fail("usage: pref int|float|string KEY VALUE");
    }
    if (what == "log" || what == "nolog" || what == "logcount") {
      bool counting = what == "logcount";
      if (printing && t.size() == 2 && what == "log") {
        for (auto& l : engine_->log().lines()) out_ << where() << "log " << l << "\n";
        *actual = std::to_string(engine_->log().lines().size()) + " lines";
        return true;
      }
      if (!need(counting ? 1 : 0, counting ? "logcount \"TEXT\" N" : "log|nolog \"TEXT\"")) return false;
      if (!counting && !printing) value = nullptr;
      size_t count = engine_->log().count(t[2].text);
      if (counting) {
        *actual = std::to_string(count);
        if (value) {
          if (auto r = parseRange(value->text)) *ok = count >= r->first && count <= r->second;
          else if (auto i = parseInt(value->text)) *ok = static_cast<int>(count) == *i;
          else return fail("expected a count, got '" + value->text + "'");
        }
        return true;
      }
      *actual = std::to_string(count) + (count == 1 ? " line" : " lines");
      *ok = what == "log" ? count > 0 : count == 0;
      return true;
    }
    if (what == "active") {
      if (!need(1, "active SELECTOR true|false")) return false;
      GameObject* go = select(t[2].text, false);
      return go && boolean(go->activeInHierarchy());
    }
    if (what == "exists") {
      if (!need(1, "exists SELECTOR true|false")) return false;
      GameObject* go = select(t[2].text, false);
      if (!go && error_.rfind("no object", 0) != 0) return false;
      return boolean(go != nullptr);
    }
    if (what == "enabled") {
      if (!need(2, "enabled SELECTOR Type true|false")) return false;
      GameObject* go = select(t[2].text, false);
      if (!go) return false;
      Component* c = componentOf(*go, t[3].text);
      if (!c) return false;
      auto* b = dynamic_cast<Behaviour*>(c);
      return boolean(b ? b->enabled() : true);
    }
    if (what == "field") {
      if (!need(2, "field SELECTOR Type.path VALUE")) return false;
      GameObject* go = nullptr;
      FieldSlot s;
      if (!slot(t[2].text, t[3].text, false, &go, &s)) return false;
      if (s.type->kind == Kind::Array && s.address) {
        size_t size = s.type->arraySize(s.address);
        *actual = std::to_string(size) + " entries";
        if (value) {
          auto i = parseInt(value->text);
          if (!i) return fail(t[3].text + " is an array; expect its length");
          *ok = static_cast<int>(size) == *i;
        }
        return true;
      }
      if (s.type->kind == Kind::Record && s.type->recordAt && s.address) {
        // A record slot that may be empty (a save-data array slot): it reads as none or as
        // its record's type name.
        const bool empty = !s.type->recordAt(s.address);
        *actual = empty ? "none" : s.type->name;
        if (value) *ok = value->quoted ? false : empty ? value->text == "none" : value->text == s.type->name;
        return true;
      }
      if (s.type->kind == Kind::Record || s.type->kind == Kind::Event) return fail(t[3].text + " is not a single value");
      Value v = s.get();
      *actual = formatValue(v, s.type);
      if (value) {
        *ok = matches(v, *value, s.type, s.name);
        if (!*ok && !error_.empty()) return false;
      }
      return true;
    }
    if (what == "scene" || what == "loaded") {
      if (!need(what == "scene" ? 0 : 0, what == "scene" ? "scene NAME" : "loaded NAME")) return false;
      if (what == "scene") {
        Scene* s = engine_->activeScene();
        *actual = s ? "\"" + s->name() + "\"" : "none";
        if (value) *ok = s && s->name() == value->text;
      } else {
        std::string list;
        bool found = false;
        for (auto& s : engine_->openScenes()) {
          if (engine_->isSurvivorScene(s.get())) continue;
          if (!list.empty()) list += ", ";
          list += "\"" + s->name() + "\"";
          if (value && s->name() == value->text) found = true;
        }
        *actual = list.empty() ? "no open scene" : list;
        *ok = found;
      }
      return true;
    }
    if (what == "timescale") {
      if (!need(0, "timescale VALUE")) return false;
      return number(engine_->time().timeScale);
    }
    if (what == "volume") {
      if (!need(0, "volume VALUE")) return false;
      return number(engine_->listenerVolume());
    }
    if (what == "param") {
      if (!need(2, "param SELECTOR NAME VALUE")) return false;
      GameObject* go = select(t[2].text, false);
      if (!go) return false;
      Animator* a = go->getComponent<Animator>();
      if (!a) return fail("'" + t[2].text + "' has no Animator");
      Value v = a->parameter(t[3].text);
      *actual = formatValue(v);
      if (value) *ok = matches(v, *value, nullptr, t[3].text);
      return true;
    }
    return fail("unknown expectation '" + what + "'");
  }

  bool intExact(int actualValue, const Token* value, bool* ok) {
    if (!value || parseRange(value->text)) return true;
    auto i = parseInt(value->text);
    if (!i) return fail("expected an integer, got '" + value->text + "'");
    *ok = actualValue == *i;
    return true;
  }

  bool cmdExpect(const std::vector<Token>& t) {
    std::string actual;
    bool ok = false;
    error_.clear();
    if (!observe(t, false, &actual, &ok)) return false;
    check(ok, t, actual);
    return true;
  }

  bool cmdPrint(const std::vector<Token>& t) {
    std::string actual;
    bool ok = false;
    error_.clear();
    if (!observe(t, true, &actual, &ok)) return false;
    print(t, actual);
    return true;
  }

  const ScenarioOptions& options_;
  std::ostream& out_;
  std::string label_;
  ScenarioTotals* totals_;
  Engine* engine_ = nullptr;
  std::unique_ptr<Scene> staging_;
  std::string error_;
  std::string raw_;
  int lineNo_ = 0;
  float dt_ = 1.0f / 60.0f;
  bool loadedAny_ = false;
};

}  // namespace

ScenarioRunner::ScenarioRunner(ScenarioOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {}

void ScenarioRunner::runFile(const std::string& file, ScenarioTotals* totals) {
  std::ifstream in(file);
  if (!in) {
    out_ << file << ": error: cannot be read\n";
    ++totals->errored;
    return;
  }
  Session session(options_, out_, file, totals);
  session.run(in);
}

ScenarioTotals ScenarioRunner::runFiles(const std::vector<std::string>& files) {
  ScenarioTotals totals;
  for (auto& f : files) runFile(f, &totals);
  out_ << totals.passed << " passed, " << totals.failed << " failed\n";
  return totals;
}

}  // namespace vantrel
