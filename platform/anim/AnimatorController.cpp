/*
 * Builds an animation state machine from JSON text and finds the file that holds it. Parsing fills
 * local lists of parameters and layers, and the controller's own lists are replaced only once the
 * whole text has passed. The helpers stop at the first bad value by throwing a message that says
 * where it sits, which the loader hands back as text. The file search runs once per controller,
 * tries the bundle before the shared content, and logs what the loader reports.
 */
#include "platform/anim/AnimatorController.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/anim/StateMachineBehaviour.h"
#include "platform/assets/AssetName.h"
#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(AnimatorController)
void AnimatorController::reflect(TypeBuilder<AnimatorController>& t) {
  t.readOnly<int>("layerCount", [](const AnimatorController& c) { return static_cast<int>(c.layers.size()); });
}

VANTREL_DEFINE_TYPE(StateMachineBehaviour)
void StateMachineBehaviour::reflect(TypeBuilder<StateMachineBehaviour>&) {}

// Gives the first match, compared exactly, case included; the duplicate check in loadJson relies
// on getting the first one.
int AnimatorLayerDef::stateIndex(const std::string& state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

// -1 is returned only for a layer without states. An unknown default name falls back to state 0;
// loadJson refuses such names, so this matters for layers filled in directly.
int AnimatorLayerDef::defaultIndex() const {
  if (states.empty()) return -1;
  int i = defaultState.empty() ? 0 : stateIndex(defaultState);
  return i < 0 ? 0 : i;
}

namespace {

using json = nlohmann::json;

// Reading fails by throwing this inside the parser only; loadJson turns it into *why.
struct Bad {
  std::string why;
};

// The result refers into `j`, so `j` must outlive it. find() on a value that is not an object
// gives end(), so that too is reported as a missing key.
const json& need(const json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) throw Bad{where + ": missing \"" + key + "\""};
  return *it;
}
template <class T>
T opt(const json& j, const char* key, T fallback, const std::string& where) {
  // Only an absent key gives the fallback; a key present with null fails the conversion and is an
  // error. Number conversions are loose: 2.7 read as an int becomes 2.
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  try {
    return it->get<T>();
  } catch (const json::exception&) {
    throw Bad{where + ": \"" + key + "\" has the wrong type"};
  }
}

Value scalar(const json& j, const std::string& where) {
  if (j.is_null()) return Value();
  if (j.is_boolean()) return Value(j.get<bool>());
  // Must come before is_number(), which is true for integers too. So 2 becomes an int and 2.0 a
  // float.
  if (j.is_number_integer()) return Value(j.get<int>());
  if (j.is_number()) return Value(j.get<float>());
  if (j.is_string()) return Value(j.get<std::string>());
  if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number())
    return Value(Vector3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()});
  throw Bad{where + ": expected a bool, number, text or [x, y, z]"};
}

AnimatorCondition::Mode modeNamed(const std::string& s, const std::string& where) {
  static const std::pair<const char*, AnimatorCondition::Mode> kModes[] = {
      {"If", AnimatorCondition::Mode::If},           {"IfNot", AnimatorCondition::Mode::IfNot},
      {"Greater", AnimatorCondition::Mode::Greater}, {"Less", AnimatorCondition::Mode::Less},
      {"Equals", AnimatorCondition::Mode::Equals},   {"NotEqual", AnimatorCondition::Mode::NotEqual}};
  for (auto& [n, m] : kModes)
    if (s == n) return m;
  throw Bad{where + ": unknown condition mode \"" + s + "\""};
}

// Keeps the order of the list, which matters because the animator takes the first transition that
// holds. Target names are not looked up here, since the states after this one have not been read
// yet.
std::vector<AnimatorTransition> transitions(const json& j, const char* key, const std::string& where) {
  std::vector<AnimatorTransition> out;
  auto it = j.find(key);
  if (it == j.end()) return out;
  if (!it->is_array()) throw Bad{where + ": \"" + key + "\" must be a list"};
  for (const json& t : *it) {
    AnimatorTransition tr;
    tr.to = need(t, "to", where + " transition").get<std::string>();
    // Later errors then name both ends, as in: state "Run" transition to "Jump": "duration" has
    // the wrong type.
    std::string here = where + " transition to \"" + tr.to + "\"";
    tr.duration = opt<float>(t, "duration", 0.25f, here);
    // The key's presence alone turns the exit time on, so an exitTime of 0 is still an exit time.
    if (t.contains("exitTime")) {
      tr.hasExitTime = true;
      tr.exitTime = opt<float>(t, "exitTime", 1, here);
    }
    for (const json& c : t.value("conditions", json::array())) {
      AnimatorCondition cond;
      cond.parameter = need(c, "parameter", here).get<std::string>();
      // A condition that gives only its parameter tests that the parameter is set.
      cond.mode = modeNamed(opt<std::string>(c, "mode", "If", here), here);
      cond.threshold = opt<float>(c, "threshold", 0, here);
      tr.conditions.push_back(cond);
    }
    out.push_back(std::move(tr));
  }
  return out;
}

AnimatorStateDef stateFrom(const json& j, const std::string& layer) {
  AnimatorStateDef s;
  s.name = need(j, "name", "layer \"" + layer + "\" state").get<std::string>();
  std::string where = "state \"" + s.name + "\"";
  s.length = opt<float>(j, "length", 1, where);
  s.loop = opt<bool>(j, "loop", true, where);
  s.speed = opt<float>(j, "speed", 1, where);
  s.speedParameter = opt<std::string>(j, "speedParameter", "", where);
  s.rootSpeed = opt<float>(j, "rootSpeed", 0, where);
  if (!(s.length > 0)) throw Bad{where + ": \"length\" must be above 0"};
  s.transitions = transitions(j, "transitions", where);
  for (const json& e : j.value("events", json::array())) {
    AnimatorEventDef ev;
    ev.function = need(e, "function", where + " event").get<std::string>();
    ev.time = opt<float>(e, "time", 0, where + " event");
    if (e.contains("argument")) ev.argument = scalar(e["argument"], where + " event \"" + ev.function + "\"");
    s.events.push_back(std::move(ev));
  }
  for (const json& b : j.value("behaviours", json::array())) {
    StateBehaviourDef def;
    def.type = need(b, "type", where + " behaviour").get<std::string>();
    // Checked at load, so a misspelt type, one that cannot be created or one of another kind
    // rejects the whole controller here.
    const TypeInfo* type = TypeRegistry::global().find(def.type);
    if (!type || !type->createAsset || !type->isA(typeOf<StateMachineBehaviour>()))
      throw Bad{where + ": \"" + def.type + "\" is not a state machine behaviour"};
    // items() only refers to the object it walks, so the copy from value() needs a name to live
    // through the loop. The fields come out sorted by key, not in file order.
    const json fields = b.value("fields", json::object());
    for (auto& [k, v] : fields.items()) {
      if (!type->field(k)) throw Bad{where + ": " + def.type + " has no field \"" + k + "\""};
      def.fields.emplace_back(k, scalar(v, where + " " + def.type + "." + k));
    }
    s.behaviours.push_back(std::move(def));
  }
  return s;
}

}  // namespace

// Leaves loadTried_ alone, so a first ensureLoaded after this call still looks for a file and
// replaces these contents if it reads a good one.
bool AnimatorController::loadJson(const std::string& text, std::string* why) {
  try {
    json root = json::parse(text);
    if (!root.is_object()) throw Bad{"expected an object"};
    std::vector<AnimatorParameterDef> params;
    for (const json& p : root.value("parameters", json::array())) {
      AnimatorParameterDef def;
      def.name = need(p, "name", "parameter").get<std::string>();
      std::string where = "parameter \"" + def.name + "\"";
      std::string type = opt<std::string>(p, "type", "float", where);
      if (type == "bool") {
        def.type = AnimatorParameterDef::Type::Bool;
        def.defaultValue = Value(opt<bool>(p, "default", false, where));
      } else if (type == "int") {
        def.type = AnimatorParameterDef::Type::Int;
        def.defaultValue = Value(opt<int>(p, "default", 0, where));
      } else if (type == "float") {
        def.type = AnimatorParameterDef::Type::Float;
        def.defaultValue = Value(opt<float>(p, "default", 0, where));
      } else if (type == "trigger") {
        // A trigger starts clear whatever "default" says; the key is not read.
        def.type = AnimatorParameterDef::Type::Trigger;
        def.defaultValue = Value(false);
      } else {
        throw Bad{where + ": unknown type \"" + type + "\""};
      }
      params.push_back(std::move(def));
    }
    std::vector<AnimatorLayerDef> newLayers;
    // Unlike "parameters", this key is required, though an empty list is accepted and leaves
    // hasStates() false.
    for (const json& l : need(root, "layers", "the controller")) {
      AnimatorLayerDef layer;
      layer.name = opt<std::string>(l, "name", "Base Layer", "layer");
      layer.defaultState = opt<std::string>(l, "defaultState", "", "layer \"" + layer.name + "\"");
      for (const json& s : l.value("states", json::array())) {
        layer.states.push_back(stateFrom(s, layer.name));
        // The new state must be the first with its name. With Idle, Run, Idle the third lookup
        // gives 0 while the last index is 2, so the text is refused.
        if (layer.stateIndex(layer.states.back().name) != static_cast<int>(layer.states.size()) - 1)
          throw Bad{"layer \"" + layer.name + "\": two states named \"" + layer.states.back().name + "\""};
      }
      layer.anyState = transitions(l, "anyState", "layer \"" + layer.name + "\" any state");
      if (!layer.defaultState.empty() && layer.stateIndex(layer.defaultState) < 0)
        throw Bad{"layer \"" + layer.name + "\": no default state \"" + layer.defaultState + "\""};
      // Runs after all the layer's states are read, so a transition may lead to a state listed
      // later. It uses `layer` by reference and so must finish before the layer is moved into the
      // list.
      auto check = [&](const std::vector<AnimatorTransition>& ts) {
        for (auto& t : ts)
          if (layer.stateIndex(t.to) < 0)
            throw Bad{"layer \"" + layer.name + "\": a transition goes to unknown state \"" + t.to + "\""};
      };
      check(layer.anyState);
      for (auto& s : layer.states) check(s.transitions);
      newLayers.push_back(std::move(layer));
    }
    parameters = std::move(params);
    layers = std::move(newLayers);
    return true;
  } catch (const Bad& b) {
    // Bad carries the place of the error; the json handler below takes syntax errors and direct
    // get() calls on a wrong type, such as a number for "to".
    if (why) *why = b.why;
  } catch (const json::exception& e) {
    if (why) *why = e.what();
  }
  return false;
}

void AnimatorController::ensureLoaded(Engine& engine) {
  if (loadTried_) return;
  // Set before any work, so a bad name or an absent file is not tried and logged again on later
  // calls.
  loadTried_ = true;
  if (!isAssetFileName(name())) {
    engine.log().error("AnimatorController '" + name() + "': not a controller name");
    return;
  }
  SceneManager& scenes = engine.scenes();
  // The first file found settles it: a bad one in the bundle is logged and the shared one is not
  // tried. When neither exists nothing is logged and the contents stay as they were.
  for (const auto& file : {scenes.bundleDir() / "animators" / (name() + ".json"),
                           scenes.contentRoot() / "animators" / (name() + ".json")}) {
    // With an error code a failed lookup counts as no file instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    // An empty or unreadable file leaves the text empty, which the parser rejects, so it is logged
    // like any malformed file.
    text << in.rdbuf();
    std::string why;
    if (!loadJson(text.str(), &why))
      engine.log().error("AnimatorController '" + name() + "': " + file.string() + ": " + why);
    return;
  }
}

}  // namespace vantrel
