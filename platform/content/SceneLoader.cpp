/*
 * Builds a scene or a prefab instance from its JSON description, in units that a caller can spread
 * over many calls. The tree and the prefabs it places are first flattened into a list of nodes;
 * then each node becomes an object with its components, then the components' fields are written,
 * and prefab overrides come last. The order matters: references resolve only when every object
 * exists, and overrides must win over the prefab's values. Nodes and jobs point into JSON that
 * Impl keeps alive. The first fault ends the load and drops the scene.
 */
#include "platform/content/SceneLoader.h"

#include <algorithm>
#include <optional>

#include "platform/assets/Assets.h"
#include "platform/content/SceneJson.h"
#include "platform/assets/Prefab.h"
#include "platform/events/SceneEvent.h"
#include "platform/reflect/Invoke.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/ObjectPath.h"

namespace vantrel {

using json = PooledJson;

// A prefab's parsed tree with its pool and file name. Loads share it through a shared_ptr to
// const, because their nodes point into root and file for as long as they run.
struct PrefabData {
  pmr::monotonic_buffer_resource pool;  // before root: the tree goes first
  json root;
  std::string file;
  // The body runs before the members go, while the pool can still take back root's nodes.
  ~PrefabData() { scenejson::release(root); }
};

namespace {

using scenejson::isVector;
using scenejson::readFile;
const char* jsonKind(const json& j) { return scenejson::kind(j); }

}  // namespace

// The state of one load. It must stay at one address, since nodes point at its fileName.
struct SceneLoader::Impl {
  // One object to create. Nodes are listed depth first, so a parent's index is smaller than those
  // of its children and its object exists before theirs.
  struct Node {
    const json* j = nullptr;         // the object's own description
    const json* instance = nullptr;  // the placing description when this node is a prefab's root
    int parent = -1;
    int depth = 0;  // how many objects hold this one
    int scope = -1;  // node index of the prefab root whose paths this node's references use; -1 the scene
    int outerScope = -1;  // for a prefab's root: the scope of the description that placed it
    // File names point at strings that outlive the load (the scene's own name, a prefab's
    // data): nodes are copied and their vector grows while the tree is read.
    const std::string* file = nullptr;
    const std::string* placingFile = nullptr;  // a prefab's root: the file that placed it (with its overrides)
    GameObject* object = nullptr;
  };
  // One component's entry, kept until every object exists, because a reference may name an object
  // that comes later in the file.
  struct FieldJob {
    Component* component;
    const json* fields;
    int node;
    bool placed = false;  // written on a prefab instance's placing entry: that file's paths and name
  };

  Engine& engine;
  std::filesystem::path file;
  std::string fileName;  // file as text, for error lines
  std::string sceneName;
  std::unique_ptr<Scene> scene;
  pmr::monotonic_buffer_resource pool;  // before document: the tree goes first
  json document;
  // One entry per placement, held so that the JSON behind the nodes outlives the load. The vector
  // may move its pointers, but the data they lead to stays put.
  std::vector<std::shared_ptr<const PrefabData>> prefabs;
  std::vector<Node> nodes;
  std::vector<FieldJob> jobs;
  std::vector<std::pair<int, const json*>> overrides;  // node, overrides object
  // The next unit of each list. The lists are worked off one after the other, never interleaved.
  size_t nextNode = 0, nextJob = 0, nextOverride = 0;
  bool parsed = false;
  bool done = false;
  std::optional<objectpath::RootIndex> rootIndex;  // the scene's roots by name, made on first use
  // -2 means that nothing is forced; -1 cannot serve for that, because it stands for the scene's
  // own scope.
  int forcedScope = -2;  // while applying a prefab instance's overrides: the placing scope
  std::vector<std::string> prefabChain;  // the prefabs being read, outermost first: a cycle shows here
  std::string error;
  scenejson::FastParser* reader = nullptr;  // the scene manager's, when it has one

  Impl(Engine& e, std::filesystem::path f, std::string name)
      : engine(e), file(std::move(f)), fileName(file.string()), sceneName(std::move(name)) {}
  ~Impl() { scenejson::release(document); }

  // Keeps the first fault. Names and keys quoted from the file may hold any character: control
  // characters become '?' so that the error stays one line.
  bool fail(std::string msg) {
    // Both ways out return false, so a caller can report and leave in one statement.
    if (!error.empty()) return false;
    for (char& c : msg)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    error = std::move(msg);
    return false;
  }
  // Walks up through the parents and puts each name in front, giving "Room/Table/Lamp". An object
  // that is not created yet shows as "?".
  std::string objectPath(int index) const {
    std::string path;
    for (int i = index; i >= 0; i = nodes[static_cast<size_t>(i)].parent) {
      const Node& n = nodes[static_cast<size_t>(i)];
      std::string name = n.object ? n.object->name() : std::string("?");
      path = path.empty() ? name : name + "/" + path;
    }
    return path;
  }
  // Names the file that describes the object, which for objects inside a prefab is the prefab's
  // file.
  std::string where(int node) const {
    return *nodes[static_cast<size_t>(node)].file + ": object '" + objectPath(node) + "'";
  }
  // Where a prefab instance's overrides are written: the file that placed it.
  std::string whereInstance(int node) const {
    const Node& n = nodes[static_cast<size_t>(node)];
    return *(n.placingFile ? n.placingFile : n.file) + ": object '" + objectPath(node) + "'";
  }

  // ---- reading the tree

  bool parse() {
    parsed = true;
    if (!readFile(file, &document, &pool, &error, reader)) return false;
    // contains comes before operator[], which would add a missing key to this non-const document.
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
      return fail(file.string() + ": a scene file holds an object with an \"objects\" array");
    // "name" is accepted but not used here: the scene takes the name given to the loader.
    for (auto& [key, v] : document.items())
      if (key != "objects" && key != "name") return fail(file.string() + ": unknown key '" + key + "'");
    scene = std::make_unique<Scene>(sceneName);
    scene->setPath(file.string());
    // The roots have no parent, and their references use the scene's scope.
    for (auto& obj : document["objects"])
      if (!flatten(obj, -1, -1, &fileName)) return false;
    return true;
  }

  // Lists the objects of a description and of the prefabs it places, depth first. Each
  // level is a call: the depth is bounded, and a prefab that places itself (directly or
  // through others) is refused, so the walk always ends.
  bool flatten(const json& obj, int parent, int scope, const std::string* inFilePtr) {
    const std::string& inFile = *inFilePtr;
    if (!obj.is_object()) return fail(inFile + ": an object entry must be a JSON object, got " + jsonKind(obj));
    for (auto& [key, v] : obj.items())
      if (!scenejson::isObjectKey(key))
        return fail(inFile + ": object '" + scenejson::nameOf(obj) + "': unknown key '" + key + "'");
    Node node;
    node.parent = parent;
    // The depth runs on through prefabs. A prefab's root shares one node with the entry that
    // places it, so placing a prefab adds no level by itself.
    node.depth = parent >= 0 ? nodes[static_cast<size_t>(parent)].depth + 1 : 0;
    node.scope = scope;
    node.file = inFilePtr;
    node.j = &obj;
    // Depths 0 to 499 pass.
    if (node.depth >= scenejson::kMaxObjectDepth)
      return fail(inFile + ": object '" + scenejson::nameOf(obj) + "': objects nested deeper than " +
                  std::to_string(scenejson::kMaxObjectDepth) + " levels");
    bool expanding = false;  // while this prefab's own objects are read (a failed load ends here)
    if (obj.contains("prefab")) {
      if (!obj["prefab"].is_string())
        return fail(inFile + ": object '" + scenejson::nameOf(obj) + "': \"prefab\" must name a prefab");
      std::string name = obj["prefab"].get<std::string>();
      // Only prefabs still being read are in the chain, so placing one twice side by side is fine.
      // If A places B and B places A, the chain holds A and B when A comes again, and the message
      // reads A -> B -> A.
      if (auto first = std::find(prefabChain.begin(), prefabChain.end(), name); first != prefabChain.end()) {
        std::string chain;
        for (auto it = first; it != prefabChain.end(); ++it) chain += *it + " -> ";
        return fail(inFile + ": object '" + scenejson::nameOf(obj) + "': prefab '" + name + "' places itself: " + chain + name);
      }
      prefabChain.push_back(name);
      expanding = true;
      std::string why;
      Prefab* prefab = engine.assets().prefab(name, &why);
      // An entry without a name of its own is called by the prefab's name here.
      if (!prefab) return fail(inFile + ": object '" + (obj.contains("name") ? scenejson::nameOf(obj) : name) + "': " + why);
      prefabs.push_back(prefab->data());
      // From here the node describes the prefab's root, while instance keeps the placing entry,
      // whose keys are merged in by createNode.
      node.j = &prefabs.back()->root;
      node.instance = &obj;
      node.file = &prefabs.back()->file;
      node.placingFile = inFilePtr;
    }
    int index = static_cast<int>(nodes.size());
    node.outerScope = scope;
    // References inside a prefab start from its own root, so that node is its own scope;
    // outerScope keeps the one the placing entry belongs to.
    if (node.instance) node.scope = index;
    nodes.push_back(node);
    // Refers to the JSON and not to the node, so it survives the growth of nodes in the calls
    // below.
    const json& body = *nodes.back().j;
    int childScope = node.instance ? index : scope;
    // These children come from the same description as the node, so they take its file, and inside
    // a prefab its root as scope.
    if (auto children = body.find("children"); children != body.end()) {
      if (!children->is_array()) return fail(*node.file + ": \"children\" must be an array");
      for (auto& c : *children)
        if (!flatten(c, index, childScope, node.file)) return false;
    }
    if (expanding) prefabChain.pop_back();  // the placing entry's own children are the placing file's
    // Children written on the placing entry hang under the prefab's root as well, but keep the
    // placing scope and file, so their references mean what they would elsewhere in that file.
    if (node.instance && node.instance->contains("children")) {
      const json& extra = (*node.instance)["children"];
      if (!extra.is_array()) return fail(inFile + ": \"children\" must be an array");
      for (auto& c : extra)
        if (!flatten(c, index, scope, inFilePtr)) return false;
    }
    // Noted after all children, so the overrides of an inner instance stand before those of the
    // outer one. They run in list order, and where both write the same field the outer value
    // stays.
    if (node.instance && node.instance->contains("overrides")) overrides.emplace_back(index, &(*node.instance)["overrides"]);
    return true;
  }

  // ---- creating objects

  bool createNode(size_t index) {
    // The reference stays good because nodes only grow while the tree is read, before any object
    // is created.
    Node& n = nodes[index];
    using Keys = scenejson::EntryKeys;
    // Both entries are walked once each; an object that is no prefab instance has no placing keys.
    const Keys own = scenejson::entryKeys(*n.j), placing = n.instance ? scenejson::entryKeys(*n.instance) : Keys{};
    // A key of the placing description wins over the prefab's own.
    auto key = [&](const json* Keys::*k) { return placing.*k ? placing.*k : own.*k; };
    const json* name = key(&Keys::name);
    std::string objName = name && name->is_string() ? name->get<std::string>() : std::string("Object");
    // Created before the name is checked, so that an error line can give the object's path. Until
    // then a name that is no string is replaced by "Object".
    GameObject* go = scene->createObject(engine, objName);
    n.object = go;
    int i = static_cast<int>(index);
    if (name && !name->is_string()) return fail(where(i) + ": \"name\" must be a string");
    // The parent was created earlier, as its index is smaller.
    if (n.parent >= 0) go->transform().setParent(&nodes[static_cast<size_t>(n.parent)].object->transform(), false);
    if (const json* t = key(&Keys::tag)) {
      if (!t->is_string()) return fail(where(i) + ": \"tag\" must be a string");
      go->setTag(t->get<std::string>());
    }
    if (const json* l = key(&Keys::layer)) {
      // toInt refuses fractions, strings and numbers past an int, so 3.0 is no layer even though
      // it is whole.
      std::optional<int> layer = scenejson::toInt(*l);
      if (!layer || *layer < 0 || *layer > 31) return fail(where(i) + ": \"layer\" must be an integer from 0 to 31");
      go->setLayer(*layer);
    }
    if (const json* a = key(&Keys::active)) {
      if (!a->is_boolean()) return fail(where(i) + ": \"active\" must be true or false");
      go->setActive(a->get<bool>());
    }
    if (const json* p = key(&Keys::position)) {
      // The shape is checked before the range, because fitsFloat lets values that are no numbers
      // pass.
      if (!isVector(*p, 3)) return fail(where(i) + ": \"position\" must be [x, y, z]");
      if (!scenejson::fitsFloat(*p)) return fail(where(i) + ": \"position\": a number out of range for a float");
      go->transform().setLocalPosition({(*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>()});
    }
    if (const json* r = key(&Keys::rotation)) {
      if (!isVector(*r, 3)) return fail(where(i) + ": \"rotation\" must be Euler angles [x, y, z]");
      if (!scenejson::fitsFloat(*r)) return fail(where(i) + ": \"rotation\": a number out of range for a float");
      go->transform().setLocalEulerAngles({(*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>()});
    }
    if (const json* s = key(&Keys::scale)) {
      if (!isVector(*s, 3)) return fail(where(i) + ": \"scale\" must be [x, y, z]");
      if (!scenejson::fitsFloat(*s)) return fail(where(i) + ": \"scale\": a number out of range for a float");
      go->transform().setLocalScale({(*s)[0].get<float>(), (*s)[1].get<float>(), (*s)[2].get<float>()});
    }
    // Components are not replaced as the other keys are: the prefab's come first and those of the
    // placing entry are added to them. The latter are marked as placed, so that their references
    // and errors belong to the placing file.
    if (own.components && !addComponents(i, *own.components)) return false;
    return !placing.components || addComponents(i, *placing.components, true);
  }

  // Adds the components and queues their fields as jobs; no field is written yet.
  bool addComponents(int node, const json& list, bool placed = false) {
    if (!list.is_array()) return fail(where(node) + ": \"components\" must be an array");
    GameObject* go = nodes[static_cast<size_t>(node)].object;
    for (auto& c : list) {
      auto typeKey = c.find("type");  // end() for a value that is no object
      if (!c.is_object() || typeKey == c.end() || !typeKey->is_string())
        return fail(where(node) + ": each component needs a \"type\"");
      const std::string& typeName = typeKey->get_ref<const std::string&>();
      const TypeInfo* type = TypeRegistry::global().find(typeName);
      if (!type || !type->isComponent) return fail(where(node) + ": unknown component type '" + typeName + "'");
      // The object already has a Transform, so an entry of that type writes to it instead of
      // adding another.
      Component* comp = typeName == "Transform" ? &go->transform() : go->addComponent(type);
      if (!comp) return fail(where(node) + ": component type '" + typeName + "' cannot be added from a scene file");
      // The whole entry is queued, its "type" key included; applyFields skips that key later.
      jobs.push_back({comp, &c, node, placed});
    }
    return true;
  }

  // ---- references

  GameObject* resolveObject(int node, const std::string& path) {
    // The forced scope goes before the node's own, and -1 from either means the whole scene.
    int scope = forcedScope != -2 ? forcedScope : nodes[static_cast<size_t>(node)].scope;
    if (scope >= 0) {
      GameObject* root = nodes[static_cast<size_t>(scope)].object;
      // Within a prefab an empty path or "." is the prefab's root; other paths are looked up from
      // that root's transform.
      if (path == "." || path.empty()) return root;
      Transform* t = root->transform().find(path);
      return t ? &t->gameObject() : nullptr;
    }
    // References are resolved once every object exists; the roots are indexed by name then
    // (a scan per reference made large scenes quadratic). Equal names keep load order.
    if (!rootIndex) rootIndex.emplace(scene->roots());
    return rootIndex->find(path);
  }

  // A reference {"ref": "Path"} or {"ref": "Path:Type"}; null gives none.
  bool referenceValue(int node, const json& j, Kind kind, Value* out, std::string* why) {
    // A none reference still carries the kind the field asked for.
    if (j.is_null()) {
      *out = Value::reference(kind, nullptr);
      return true;
    }
    auto refKey = j.find("ref");  // end() for a value that is no object
    if (!j.is_object() || refKey == j.end() || !refKey->is_string()) {
      *why = std::string("expected a reference {\"ref\": \"Path\"}, got ") + jsonKind(j);
      return false;
    }
    const std::string& text = refKey->get_ref<const std::string&>();
    // "Room/Lamp:Light" gives the path "Room/Lamp" and the type "Light".
    objectpath::TypedPath ref = objectpath::splitTyped(text, false);
    std::string path(ref.path), typeName(ref.typeName);
    GameObject* go = resolveObject(node, path);
    if (!go) {
      *why = "dangling reference '" + text + "'";
      return false;
    }
    // The kind follows the text and not the field: a path without a type gives an object even
    // where a component is wanted, and the field's setter takes or refuses it.
    if (typeName.empty()) {
      *out = Value::reference(Kind::Object, go);
      return true;
    }
    const TypeInfo* type = TypeRegistry::global().find(typeName);
    // An unregistered type and a component the object lacks end in the same error.
    Component* c = type ? go->getComponent(type) : nullptr;
    if (!c) {
      *why = "dangling reference '" + j["ref"].get<std::string>() + "': no component " + typeName;
      return false;
    }
    *out = Value::reference(Kind::Component, c);
    return true;
  }

  // A scalar JSON value for a field of the given description.
  bool scalarValue(int node, const json& j, const TypeDesc& d, Value* out, std::string* why) {
    // Like fail, this and the next helper return false, so that a case can end in one statement.
    auto wrong = [&](const char* want) {
      *why = std::string("expected ") + want + ", got " + jsonKind(j);
      return false;
    };
    auto outOfRange = [&] {
      *why = "the number " + j.dump() + " is out of range for " + kindName(d.kind == Kind::Enum ? Kind::Int : d.kind);
      return false;
    };
    // Vectors and colours: the shape is checked first, then the range of each number.
    if ((d.kind == Kind::Vector2 || d.kind == Kind::Vector3 || d.kind == Kind::Quaternion || d.kind == Kind::Color) &&
        j.is_array() && !scenejson::fitsFloat(j)) {
      *why = "a number is out of range for a float";
      return false;
    }
    switch (d.kind) {
      case Kind::Bool:
        if (!j.is_boolean()) return wrong("true or false");
        *out = Value(j.get<bool>());
        return true;
      case Kind::Int: {
        // A number written 2.0 is a float in JSON and is refused here, while a Float field below
        // takes 2 as well as 2.0.
        if (!j.is_number_integer()) return wrong("an integer");
        std::optional<int> i = scenejson::toInt(j);
        if (!i) return outOfRange();
        *out = Value(*i);
        return true;
      }
      case Kind::Float:
        if (!j.is_number()) return wrong("a number");
        if (!scenejson::fitsFloat(j)) return outOfRange();
        *out = Value(j.get<float>());
        return true;
      case Kind::String:
        if (!j.is_string()) return wrong("a string");
        *out = Value(j.get<std::string>());
        return true;
      case Kind::Vector2:
        if (!isVector(j, 2)) return wrong("[x, y]");
        *out = Value(Vector2{j[0].get<float>(), j[1].get<float>()});
        return true;
      // A Quaternion field is given as three numbers too, and its setter receives them as a
      // Vector3.
      case Kind::Vector3:
      case Kind::Quaternion:
        if (!isVector(j, 3)) return wrong("[x, y, z]");
        *out = Value(Vector3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()});
        return true;
      case Kind::Color:
        // A colour of three numbers gets an alpha of 1: [1, 0, 0] becomes (1, 0, 0, 1).
        if (isVector(j, 4)) *out = Value(Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()});
        else if (isVector(j, 3)) *out = Value(Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), 1});
        else return wrong("a colour [r, g, b, a]");
        return true;
      // A name is passed on as a string without being looked up here, so judging it is left to the
      // field's setter.
      case Kind::Enum:
        if (j.is_number_integer()) {
          std::optional<int> i = scenejson::toInt(j);
          if (!i) return outOfRange();
          *out = Value::enumValue(*i);
        } else if (j.is_string()) *out = Value(j.get<std::string>());
        else return wrong("an enum name or number");
        return true;
      case Kind::Object:
      case Kind::Component: return referenceValue(node, j, d.kind, out, why);
      case Kind::Asset: {
        if (j.is_null()) {
          *out = Value::reference(Kind::Asset, nullptr);
          return true;
        }
        if (!j.is_string()) return wrong("an asset name");
        const TypeInfo* type = d.refType ? d.refType() : nullptr;
        std::string name = j.get<std::string>();
        Asset* a = nullptr;
        // Prefabs have a look-up of their own, which also says why one cannot be had; for other
        // types a missing asset is only reported as unknown.
        if (type && type->name == "Prefab") {
          std::string perr;
          a = engine.assets().prefab(name, &perr);
          if (!a) {
            *why = perr;
            return false;
          }
        } else {
          a = engine.assets().get(type, name);
        }
        if (!a) {
          *why = "unknown asset '" + name + "'";
          return false;
        }
        *out = Value::reference(Kind::Asset, a);
        return true;
      }
      default: *why = "this field cannot be set from a scene file"; return false;
    }
  }

  // An event: [{"target": "Path", "component": "Type", "op": "Name", "arg": value}, ...].
  bool eventValue(int node, const json& j, SceneEvent& ev, std::string* why) {
    // Each call is checked in full before it is added: its keys, its target, the operation and the
    // argument. A fault therefore shows at load and not when the event is raised.
    if (!j.is_array()) {
      *why = std::string("expected a list of calls, got ") + jsonKind(j);
      return false;
    }
    for (auto& call : j) {
      // The const operator[] needs the key to be there, so each look-up follows a contains.
      if (!call.is_object() || !call.contains("target") || !call["target"].is_string() || !call.contains("op") ||
          !call["op"].is_string()) {
        *why = "each call needs \"target\", \"component\" and \"op\"";
        return false;
      }
      for (auto& [k, v] : call.items())
        if (k != "target" && k != "component" && k != "op" && k != "arg") {
          *why = "unknown key '" + k + "' in a call";
          return false;
        }
      PersistentCall pc;
      std::string target = call["target"].get<std::string>();
      GameObject* go = resolveObject(node, target);
      if (!go) {
        *why = "dangling reference '" + target + "'";
        return false;
      }
      pc.target = go;
      // Must come before the call to value() below, which throws when the key holds something
      // other than a string.
      if (call.contains("component") && !call["component"].is_string()) {
        *why = "\"component\" of a call must name a component type";
        return false;
      }
      // Without a "component" the operation is looked up on the object itself.
      pc.component = call.value("component", std::string("GameObject"));
      pc.operation = call["op"].get<std::string>();
      CallBinding binding = bindCall(pc.component, pc.operation);
      // Tested before the general failure, so that a wrong type name is not reported as a wrong
      // operation.
      if (binding.result == BindResult::UnknownType) {
        *why = "unknown component type '" + pc.component + "' in a call";
        return false;
      }
      if (!binding) {
        *why = "unknown operation '" + pc.component + "." + pc.operation + "'";
        return false;
      }
      if (call.contains("arg")) {
        const json& a = call["arg"];
        // An object can only be a reference here; plain values go through plainValue.
        if (a.is_object()) {
          if (!referenceValue(node, a, Kind::Object, &pc.argument, why)) return false;
        } else if (!scenejson::plainValue(a, &pc.argument, why)) {
          return false;
        }
      }
      // Asked also when no "arg" was given, with the argument still empty.
      if (!binding.fits(pc.argument)) {
        *why = "operation '" + pc.component + "." + pc.operation + "' takes no " + kindName(pc.argument.kind()) +
               " argument";
        return false;
      }
      // Added behind the calls the event already holds. Those before a faulty one are in by then,
      // but a fault drops the whole scene.
      ev.calls.push_back(std::move(pc));
    }
    return true;
  }

  // Writes a JSON value into a field reached by address.
  bool applyAt(int node, void* addr, const TypeDesc& d, const json& j, std::string* why, std::string* path) {
    // Goes down through arrays and records until a single value or an event is reached. path is
    // lengthened only on failure, so that the error names the innermost part, as in
    // "Type.list[2].size".
    switch (d.kind) {
      case Kind::Array: {
        if (!j.is_array()) {
          *why = std::string("expected an array, got ") + jsonKind(j);
          return false;
        }
        // Checked before the resize, so a huge list cannot make the field allocate for it.
        if (j.size() > kMaxArrayElements) {
          *why = "more than " + std::to_string(kMaxArrayElements) + " elements";
          return false;
        }
        // The field takes the length of the JSON list before its elements are written one by one.
        d.arrayResize(addr, j.size());
        for (size_t i = 0; i < j.size(); ++i) {
          std::string sub = *path + "[" + std::to_string(i) + "]";
          if (!applyAt(node, d.arrayAt(addr, i), *d.element, j[i], why, &sub)) {
            *path = sub;
            return false;
          }
        }
        return true;
      }
      case Kind::Record: {
        // Only a slot that may be empty takes null; for a plain record null is an error below.
        if (d.recordAt && j.is_null()) {  // an empty slot
          d.recordClear(addr);
          return true;
        }
        if (!j.is_object()) {
          *why = std::string("expected an object of fields, got ") + jsonKind(j);
          return false;
        }
        const TypeInfo* rt = d.refType();
        // A record already held is written into and a new one is made only for an empty slot, so
        // fields that the JSON leaves out keep their values. An override can thus change a single
        // field of a record.
        if (d.recordAt) {
          void* held = d.recordAt(addr);
          addr = held ? held : d.recordMake(addr);
        }
        for (auto& [k, v] : j.items()) {
          std::string sub = *path + "." + k;
          const FieldInfo* f = rt->field(k);
          if (!f) {
            *path = sub;
            *why = "unknown field";
            return false;
          }
          if (!applyField(node, addr, *f, v, why, &sub)) {
            *path = sub;
            return false;
          }
        }
        return true;
      }
      // The cast rests on the kind: for an Event field the address is that of a SceneEvent.
      case Kind::Event: return eventValue(node, j, *static_cast<SceneEvent*>(addr), why);
      default: {
        Value v;
        if (!scalarValue(node, j, d, &v, why)) return false;
        return d.set(addr, v, why);
      }
    }
  }

  // The gate for top-level fields and for those inside records alike, so a nested field cannot get
  // around the public and read-only tests.
  bool applyField(int node, void* owner, const FieldInfo& f, const json& j, std::string* why, std::string* path) {
    if (!f.isPublic || f.readOnly) {
      *why = "cannot be set from a scene file";
      return false;
    }
    // A property has no address and takes one value through its setter; scalarValue refuses
    // arrays, records and events for it.
    if (f.address) return applyAt(node, f.address(owner), *f.type, j, why, path);
    Value v;
    if (!scalarValue(node, j, *f.type, &v, why)) return false;
    return f.set(owner, v, why);
  }

  // `place` names the file and object in error lines (default: the node's own).
  bool applyFields(int node, Component& comp, const json& fields, bool skipType, const std::string* place = nullptr) {
    // Called only when an error is reported, so a load without faults does not pay for spelling
    // out object paths.
    auto here = [&] { return place ? *place : where(node); };
    const TypeInfo* type = comp.typeInfo();
    // The members sit in a std::map, so fields are set in the order of their names and not in that
    // of the file. A setter must not count on the file's order.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const std::string& k = it.key();
      // In a component entry "type" names the component. Overrides are already sorted by type, so
      // there the key is treated as a field like the others.
      if (skipType && k == "type") continue;
      const TypeInfo* owner = nullptr;
      const FieldInfo* f = nullptr;
      // Searches from the component's own type towards its bases, so the nearest declaration wins,
      // and notes the declaring type for the owner pointer below.
      for (const TypeInfo* t = type; t && !f; t = t->base)
        for (auto& candidate : t->fields)
          if (candidate.name == k) {
            f = &candidate;
            owner = t;
            break;
          }
      // The path is only spelled out for nested values and for the error line.
      std::string path;
      if (!f) return fail(here() + ": field '" + type->name + "." + k + "': unknown field");
      Kind kind = f->type->kind;
      if (kind == Kind::Array || kind == Kind::Record) path = type->name + "." + k;
      void* self = fieldOwnerPointer(comp, *owner);
      std::string why;
      // For nested values path comes back lengthened to the part that failed; a plain field leaves
      // it empty, and it is filled in afterwards.
      if (!applyField(node, self, *f, *it, &why, &path)) {
        if (path.empty()) path = type->name + "." + k;
        return fail(here() + ": field '" + path + "': " + why);
      }
    }
    return true;
  }

  bool runJob(size_t i) {
    FieldJob& job = jobs[i];
    // A component from the node's own description resolves references in the node's own scope,
    // which for a prefab's root is the prefab.
    if (!job.placed) return applyFields(job.node, *job.component, *job.fields, true);
    // Components added on a placing entry resolve references as the placing file does.
    forcedScope = nodes[static_cast<size_t>(job.node)].outerScope;
    std::string place = whereInstance(job.node);
    bool ok = applyFields(job.node, *job.component, *job.fields, true, &place);
    // Reset before returning on success and failure alike; otherwise the next job would resolve
    // its references in this scope.
    forcedScope = -2;
    return ok;
  }

  // "overrides": {"Child/Path": {"Type": {"field": value}}} on a prefab instance.
  bool runOverride(size_t i) {
    auto [node, ov] = overrides[i];
    if (!ov->is_object()) return fail(whereInstance(node) + ": \"overrides\" must be an object");
    GameObject* root = nodes[static_cast<size_t>(node)].object;
    for (auto& [path, comps] : ov->items()) {
      // Paths count from the instance's root, which an empty path or "." names.
      Transform* t = path.empty() || path == "." ? &root->transform() : root->transform().find(path);
      if (!t) return fail(whereInstance(node) + ": override of a missing child '" + path + "'");
      if (!comps.is_object()) return fail(whereInstance(node) + ": override of '" + path + "' must map types to fields");
      for (auto& [typeName, fields] : comps.items()) {
        const TypeInfo* type = TypeRegistry::global().find(typeName);
        // An override changes components that exist, those added on the placing entry included; it
        // does not add any.
        Component* c = type ? t->gameObject().getComponent(type) : nullptr;
        if (!c) return fail(whereInstance(node) + ": override of '" + path + "': no component " + typeName);
        if (!fields.is_object()) return fail(whereInstance(node) + ": override of '" + path + "." + typeName + "' must be fields");
        // References in overrides are the placing scene's, so resolve them from the instance's scope.
        forcedScope = nodes[static_cast<size_t>(node)].outerScope;
        const Node& n = nodes[static_cast<size_t>(node)];
        // The instance's path with the child's behind it: an override of "Bulb" on the instance
        // "Room/Lamp" reads "Room/Lamp/Bulb".
        std::string place = *(n.placingFile ? n.placingFile : n.file) + ": object '" + objectPath(node) +
                            (t == &root->transform() ? "" : "/" + path) + "'";
        bool ok = applyFields(node, *c, fields, false, &place);
        forcedScope = -2;
        if (!ok) return false;
      }
    }
    return true;
  }

  // The 1 stands for reading the file. Jobs are queued while objects are created, so the total
  // grows during a load and the progress can fall for a moment.
  size_t total() const { return 1 + nodes.size() + jobs.size() + overrides.size(); }
  size_t completed() const { return (parsed ? 1 : 0) + nextNode + nextJob + nextOverride; }

  // Does up to budget units and returns true when nothing is left to do, after a failure too. An
  // object, a component's fields and an instance's overrides count as one unit each, whatever
  // their size.
  bool step(int budget) {
    if (done) return true;
    if (!parsed) {
      // The file and its prefabs are read in one go, even with a budget of 0, and count as one
      // unit.
      if (!parse()) return finish();
      --budget;
    }
    while (budget-- > 0) {
      // The order of the branches keeps the phases apart: no field is written before the last
      // object exists, and no override before the last field.
      if (nextNode < nodes.size()) {
        if (!createNode(nextNode++)) return finish();
      } else if (nextJob < jobs.size()) {
        if (!runJob(nextJob++)) return finish();
      } else if (nextOverride < overrides.size()) {
        if (!runOverride(nextOverride++)) return finish();
      } else {
        return finish();
      }
    }
    // Ends in the same call that did the last unit, so the caller does not need one more step to
    // learn of it.
    if (nextNode == nodes.size() && nextJob == jobs.size() && nextOverride == overrides.size()) return finish();
    return false;
  }

  // True means that no more steps are needed, not that the load went well.
  bool finish() {
    done = true;
    // The nodes' object pointers dangle after this; step returns at once from now on and does not
    // use them.
    if (!error.empty()) scene.reset();
    return true;
  }
};

SceneLoader::SceneLoader(Engine& engine, std::filesystem::path file, std::string sceneName,
                         scenejson::FastParser* reader)
    : impl_(std::make_unique<Impl>(engine, std::move(file), std::move(sceneName))) {
  // The reader is borrowed, not owned, and has to live until the file has been read.
  impl_->reader = reader;
}
// Defined here, where Impl is a complete type, as the unique_ptr needs to delete it.
SceneLoader::~SceneLoader() = default;

bool SceneLoader::step(int budget) {
  bool finished = impl_->step(budget);
  error_ = impl_->error;
  return finished;
}
bool SceneLoader::finished() const { return impl_->done; }
// A failed load counts as complete and gives 1 as well.
float SceneLoader::progress() const {
  if (impl_->done) return 1;
  return static_cast<float>(impl_->completed()) / static_cast<float>(impl_->total());
}
// Gives the scene away, so a second call returns null. The scene exists from the first step on, so
// callers should wait until the load has finished.
std::unique_ptr<Scene> SceneLoader::takeScene() { return failed() ? nullptr : std::move(impl_->scene); }

std::unique_ptr<Scene> SceneLoader::loadNow(Engine& engine, const std::filesystem::path& file,
                                            const std::string& sceneName, std::string* error,
                                            scenejson::FastParser* reader) {
  SceneLoader loader(engine, file, sceneName, reader);
  // The budget is so large that one call normally does it all; the loop goes on if it does not.
  while (!loader.step(1 << 30)) {
  }
  if (loader.failed()) {
    if (error) *error = loader.error();
    return nullptr;
  }
  return loader.takeScene();
}

// Only parses the file; objects are made when the prefab is placed or instantiated. The prefab
// gets its data at the very end, so after a failure it keeps what it had. Unlike in loadNow, error
// must not be null.
bool SceneLoader::readPrefab(const std::filesystem::path& file, Prefab& prefab, std::string* error,
                             scenejson::FastParser* reader) {
  auto data = std::make_shared<PrefabData>();
  data->file = file.string();
  if (!readFile(file, &data->root, &data->pool, error, reader)) return false;
  if (!data->root.is_object()) {
    *error = file.string() + ": a prefab file holds one object";
    return false;
  }
  prefab.setData(std::move(data));
  return true;
}

// Builds the prefab in a small scene of its own with the same steps as a file load, then hands
// that scene over to the engine. After a failure the small scene goes with impl, and the engine's
// objects were not touched.
GameObject* SceneLoader::instantiate(Engine& engine, const Prefab& prefab, Vector3 position, Quaternion rotation,
                                     Transform* parent, std::string* error) {
  if (!prefab.loaded()) {
    if (error) *error = "prefab '" + prefab.name() + "' has no data";
    return nullptr;
  }
  Impl impl(engine, prefab.data()->file, "Instance");
  // The prefab's data is already parsed, so step goes straight to creating objects.
  impl.parsed = true;
  impl.scene = std::make_unique<Scene>("Instance");
  impl.prefabs.push_back(prefab.data());
  Impl::Node root;
  root.j = &impl.prefabs.back()->root;
  root.file = &prefab.data()->file;
  impl.nodes.push_back(root);
  // The prefab's root is node 0 and its own scope. It has no placing entry, and so no overrides of
  // its own.
  impl.nodes.back().scope = 0;
  const json& body = *root.j;
  // The prefab itself opens the chain, so flatten also catches a child that places it again.
  impl.prefabChain.push_back(prefab.name());
  bool ok = true;
  // After the first failure ok keeps the remaining children from being read.
  if (body.contains("children") && body["children"].is_array())
    for (auto& c : body["children"]) ok = ok && impl.flatten(c, 0, 0, root.file);
  if (ok)
    while (!impl.step(1 << 30)) {
    }
  if (!ok || !impl.error.empty()) {
    if (error) *error = impl.error;
    engine.log().error(impl.error);
    return nullptr;
  }
  GameObject* go = impl.nodes[0].object;
  // The prefab's name and the given position and rotation replace what its description says; the
  // scale stays as described. They are set while the object is still a root, before parent comes
  // into play.
  go->setName(prefab.name());
  go->transform().setPositionAndRotation(position, rotation);
  // impl gives up the scene here, so the objects outlive it and go can be returned.
  engine.lifecycle().adoptScene(std::move(impl.scene), parent);
  return go;
}

}  // namespace vantrel
