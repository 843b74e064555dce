#include "platform/runtime/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "platform/reflect/Reflect.h"
#include "platform/scene/ObjectPath.h"

namespace vantrel {

namespace {
// Live engines, oldest first: the newest is the one static accessors use.
std::vector<Engine*>& liveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}
}  // namespace

namespace {

// Appends the object's places, from its own among its siblings up to its scene's.
bool objectKeyReversed(const std::vector<std::unique_ptr<Scene>>& scenes, const GameObject& go,
                       std::vector<uint32_t>& key) {
  const Transform* t = &go.transform();
  for (const Transform* p = t->parent(); p; t = p, p = p->parent()) {
    const auto& kids = p->children();
    auto k = std::find(kids.begin(), kids.end(), t);
    if (k == kids.end()) return false;
    key.push_back(static_cast<uint32_t>(k - kids.begin()) + 1);
  }
  const GameObject& root = t->gameObject();
  const Scene* scene = root.scene();
  if (!scene || !scene->isLive()) return false;
  const auto& roots = scene->roots();
  auto r = std::find(roots.rbegin(), roots.rend(), &root);  // recent roots are the likelier
  if (r == roots.rend()) return false;
  key.push_back(static_cast<uint32_t>(roots.rend() - r - 1));
  auto s = std::find_if(scenes.begin(), scenes.end(), [&](const auto& p) { return p.get() == scene; });
  if (s == scenes.end()) return false;
  key.push_back(static_cast<uint32_t>(s - scenes.begin()));
  return true;
}

// A component's place in load order as a sequence to compare lexicographically: the
// scene's place among the open scenes, the root's among the scene's roots, each object's
// place among its siblings (plus one), then 0 and the component's place on its object; so
// an object's components come before its children's. False when a look-up cannot see it.
// The object's own key (no 0 and component place at the end) is the same sequence without
// those two: a prefix of its components' and its children's keys, so it sorts before them.
bool loadOrderKey(const std::vector<std::unique_ptr<Scene>>& scenes, const Component& c, bool includeInactive,
                  std::vector<uint32_t>& key) {
  key.clear();
  const GameObject& go = c.gameObject();
  if (!includeInactive && !go.activeInHierarchy()) return false;
  const auto& comps = go.components();
  auto ci = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
  if (ci == comps.end()) return false;
  key.push_back(static_cast<uint32_t>(ci - comps.begin()));
  key.push_back(0);
  if (!objectKeyReversed(scenes, go, key)) return false;
  std::reverse(key.begin(), key.end());
  return true;
}

bool objectKey(const std::vector<std::unique_ptr<Scene>>& scenes, const GameObject& go, bool includeInactive,
               std::vector<uint32_t>& key) {
  key.clear();
  if (!includeInactive && !go.activeInHierarchy()) return false;
  if (!objectKeyReversed(scenes, go, key)) return false;
  std::reverse(key.begin(), key.end());
  return true;
}

// Above this many matches the keys' sibling searches could cost more than one walk of the
// tree, so the order is taken from a walk instead (O(objects), as the look-up was before).
constexpr size_t kMostKeyed = 32;

// Puts a few items (at most kMostKeyed) in the order of their keys, dropping those without
// one. The keys lie side by side in one buffer rather than a heap block each; no two items
// share a key, so the order is the one sorting whole keys gives.
template <class T, class KeyOf>
void sortByKeys(std::vector<T*>& items, KeyOf keyOf) {
  struct Keyed {
    uint32_t begin, size;
    T* item;
  };
  Keyed few[kMostKeyed];
  size_t count = 0;
  std::vector<uint32_t> keys, key;
  keys.reserve(items.size() * 8);
  key.reserve(16);
  for (T* item : items)
    if (count < kMostKeyed && keyOf(*item, key)) {
      few[count++] = {static_cast<uint32_t>(keys.size()), static_cast<uint32_t>(key.size()), item};
      keys.insert(keys.end(), key.begin(), key.end());
    }
  const uint32_t* k = keys.data();
  std::sort(few, few + count, [k](const Keyed& a, const Keyed& b) {
    return std::lexicographical_compare(k + a.begin, k + a.begin + a.size, k + b.begin, k + b.begin + b.size);
  });
  items.clear();
  for (size_t i = 0; i < count; ++i) items.push_back(few[i].item);
}

// Drops the components on inactive objects, which neither way of ordering below keeps, so
// that a type with many hidden members (the missions' path targets: one shown at a time)
// is ordered by keys rather than by a walk of every object.
void dropHidden(std::vector<Component*>& found) {
  std::erase_if(found, [](const Component* c) { return !c->gameObject().activeInHierarchy(); });
}

// The objects with the tag, less those on inactive objects unless `includeInactive`.
std::vector<GameObject*> shownTagged(const TagIndex& tags, std::string_view tag, bool includeInactive) {
  std::vector<GameObject*> out = tags.tagged(tag);
  if (!includeInactive) std::erase_if(out, [](const GameObject* go) { return !go->activeInHierarchy(); });
  return out;
}

}  // namespace

Engine* Engine::current() {
  auto& engines = liveEngines();
  return engines.empty() ? nullptr : engines.back();
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), services_(config_.echoLog), scheduler_(*this), lifecycle_(*this) {
  liveEngines().push_back(this);
  if (const char* trace = std::getenv("VANTREL_TRACE_SKIPS"); trace && std::strcmp(trace, "1") == 0)
    services_.log.setTraceSkippedSteps(true);
  std::filesystem::path data = config_.dataDir.empty() ? AppServices::defaultDataDir() : config_.dataDir;
  services_.app.setDataDir(data);
  services_.app.setDataSynced(config_.syncData);
  services_.prefs.setSynced(config_.syncData);
  services_.prefs.open(services_.app.dataDir() / "prefs.json");
  assets_ = makeAssets(*this);
  scenes_ = makeSceneManager(*this);
}

// Scenes close while the scheduler, scene manager and assets still exist, and the engine leaves
// the live list last, so current can still return it during teardown.
Engine::~Engine() {
  services_.prefs.flush();
  lifecycle_.closeAll();
  scheduler_.dropTasks();
  scenes_.reset();
  assets_.reset();
  services_.releaseOwned();  // physics and the like go after the scenes that used them
  std::erase(liveEngines(), this);
}

void Engine::destroy(Object* target, float delaySeconds) {
  if (!target) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    // Marked at once, although the removal itself is left to the scheduler; a request with a delay
    // sets no mark here.
    if (delaySeconds <= 0) go->destroyPending_ = true;
  } else if (dynamic_cast<Transform*>(target)) {
    log().warning("Destroying a transform is not allowed; destroy its object instead");
    return;
  }
  scheduler_.destroyLater(*target, delaySeconds);
}

// ---------------------------------------------------------------- look-ups

void Engine::forEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
  std::function<bool(GameObject&)> walk = [&](GameObject& go) {
    // Returning true skips this object with its children and lets the walk go on to its siblings.
    if (!includeInactive && !go.activeInHierarchy()) return true;
    if (!visit(go)) return false;
    for (Transform* c : go.transform().children())
      if (!walk(c->gameObject())) return false;
    return true;
  };
  // This iterates the engine's own scene list, so a visitor must not open or close scenes.
  for (auto& s : openScenes()) {
    if (!s->isLive()) continue;
    for (GameObject* root : s->roots())
      if (!walk(*root)) return;
  }
}

GameObject* Engine::find(std::string_view nameOrPath, bool includeInactive) const {
  size_t slash = nameOrPath.find('/');
  // A plain name matches at any depth. Text with a slash is treated as a path from the roots, so
  // an object whose own name contains a slash is not matched by that name here.
  if (slash == std::string_view::npos) {
    GameObject* found = nullptr;
    forEachObject(includeInactive, [&](GameObject& go) {
      if (go.name() != nameOrPath) return true;
      found = &go;
      return false;
    });
    return found;
  }
  auto usable = [&](GameObject& go) { return includeInactive || go.activeInHierarchy(); };
  for (auto& s : openScenes())
    if (s->isLive())
      if (GameObject* found = objectpath::findFromRoots(s->roots(), nameOrPath, usable)) return found;
  return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag, bool includeInactive) const {
  GameObject* found = nullptr;
  if (TagIndex::listed(tag)) {
    std::vector<GameObject*> tagged = shownTagged(lifecycle_.tags(), tag, includeInactive);
    if (tagged.size() <= kMostKeyed) {
      std::vector<uint32_t> best, key;
      for (GameObject* go : tagged)
        if (objectKey(openScenes(), *go, includeInactive, key) && (!found || key < best)) {
          found = go;
          best.swap(key);
        }
      return found;
    }
  }
  forEachObject(includeInactive, [&](GameObject& go) {
    if (!go.compareTag(tag)) return true;
    found = &go;
    return false;
  });
  return found;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag, bool includeInactive) const {
  std::vector<GameObject*> out;
  if (TagIndex::listed(tag)) {
    std::vector<GameObject*> tagged = shownTagged(lifecycle_.tags(), tag, includeInactive);
    if (tagged.size() <= kMostKeyed) {
      sortByKeys(tagged, [&](const GameObject& go, std::vector<uint32_t>& key) {
        return objectKey(openScenes(), go, includeInactive, key);
      });
      return tagged;
    }
  }
  forEachObject(includeInactive, [&](GameObject& go) {
    if (go.compareTag(tag)) out.push_back(&go);
    return true;
  });
  return out;
}

Component* Engine::findObjectOfType(const TypeInfo* type, bool includeInactive) const {
  if (!type) return nullptr;
  if (type == typeOf<Transform>() || type == typeOf<Component>()) {  // the transform answers these
    Component* found = nullptr;
    forEachObject(includeInactive, [&](GameObject& go) {
      found = go.getComponent(type);
      return found == nullptr;
    });
    return found;
  }
  std::vector<Component*> found;
  lifecycle_.index().collect(type, found);
  return firstInLoadOrder(found, includeInactive);
}

std::vector<Component*> Engine::findObjectsOfType(const TypeInfo* type, bool includeInactive) const {
  std::vector<Component*> out;
  if (!type) return out;
  lifecycle_.index().collect(type, out);
  inLoadOrder(out, includeInactive);
  return out;
}

void Engine::inLoadOrder(std::vector<Component*>& found, bool includeInactive) const {
  if (!includeInactive && found.size() > kMostKeyed) dropHidden(found);
  if (found.size() > kMostKeyed) {
    std::unordered_set<const Component*> wanted(found.begin(), found.end());
    found.clear();
    forEachObject(includeInactive, [&](GameObject& go) {
      for (auto& c : go.components())
        if (wanted.count(c.get())) found.push_back(c.get());
      return true;
    });
    return;
  }
  sortByKeys(found, [&](const Component& c, std::vector<uint32_t>& key) {
    return loadOrderKey(openScenes(), c, includeInactive, key);
  });
}

Component* Engine::firstInLoadOrder(const std::vector<Component*>& all, bool includeInactive) const {
  Component* first = nullptr;
  std::vector<Component*> shown;
  const bool filtered = !includeInactive && all.size() > kMostKeyed;
  if (filtered) {
    shown = all;
    dropHidden(shown);
  }
  const std::vector<Component*>& found = filtered ? shown : all;
  if (found.size() > kMostKeyed) {
    std::unordered_set<const Component*> wanted(found.begin(), found.end());
    forEachObject(includeInactive, [&](GameObject& go) {
      for (auto& c : go.components())
        if (wanted.count(c.get())) {
          first = c.get();
          return false;
        }
      return true;
    });
    return first;
  }
  std::vector<uint32_t> best, key;
  for (Component* c : found)
    if (loadOrderKey(openScenes(), *c, includeInactive, key) && (!first || key < best)) {
      first = c;
      best.swap(key);
    }
  return first;
}

}  // namespace vantrel
