#include "platform/runtime/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/scene/ObjectPath.h"

namespace vantrel {

namespace {
// Live engines, oldest first: the newest is the one static accessors use.
std::vector<Engine*>& liveEngines() {
  static std::vector<Engine*> engines;
  return engines;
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
  services_.prefs.open(services_.app.dataDir() / "prefs.json");
  assets_ = makeAssets(*this);
  scenes_ = makeSceneManager(*this);
}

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
    if (!includeInactive && !go.activeInHierarchy()) return true;
    if (!visit(go)) return false;
    for (Transform* c : go.transform().children())
      if (!walk(c->gameObject())) return false;
    return true;
  };
  for (auto& s : openScenes()) {
    if (!s->isLive()) continue;
    for (GameObject* root : s->roots())
      if (!walk(*root)) return;
  }
}

GameObject* Engine::find(std::string_view nameOrPath, bool includeInactive) const {
  size_t slash = nameOrPath.find('/');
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
  forEachObject(includeInactive, [&](GameObject& go) {
    if (!go.compareTag(tag)) return true;
    found = &go;
    return false;
  });
  return found;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag, bool includeInactive) const {
  std::vector<GameObject*> out;
  forEachObject(includeInactive, [&](GameObject& go) {
    if (go.compareTag(tag)) out.push_back(&go);
    return true;
  });
  return out;
}

Component* Engine::findObjectOfType(const TypeInfo* type, bool includeInactive) const {
  Component* found = nullptr;
  forEachObject(includeInactive, [&](GameObject& go) {
    found = go.getComponent(type);
    return found == nullptr;
  });
  return found;
}

std::vector<Component*> Engine::findObjectsOfType(const TypeInfo* type, bool includeInactive) const {
  std::vector<Component*> out;
  forEachObject(includeInactive, [&](GameObject& go) {
    for (auto& c : go.components())
      if (c->typeInfo() && c->typeInfo()->isA(type)) out.push_back(c.get());
    return true;
  });
  return out;
}

}  // namespace vantrel
