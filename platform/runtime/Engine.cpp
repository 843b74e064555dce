#include "platform/runtime/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/assets/Assets.h"
#include "platform/content/SceneManager.h"
#include "platform/reflect/Invoke.h"
#include "platform/runtime/EngineTypes.h"

namespace vantrel {

namespace {
Engine* s_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Engine::TaskRecord {
  uint64_t id = 0;
  Task::Handle handle;
  Behaviour* owner = nullptr;
  std::shared_ptr<LifeToken> ownerToken;
  std::string name;  // empty for a task started without one
  bool running = false;
  bool stop = false;
  bool done = false;
  TaskWait::Kind kind = TaskWait::Kind::NextFrame;
  double until = 0;
  int readyFrame = 0;
  std::function<bool()> cond;
  uint64_t waitTask = 0;
};

struct Engine::InvokeRecord {
  Behaviour* owner = nullptr;
  std::shared_ptr<LifeToken> ownerToken;
  std::string op;
  double at = 0;
  int registeredFrame = 0;
  float repeat = -1;
  bool cancelled = false;
};

void Task::promise_type::unhandled_exception() {
  if (Engine* e = Engine::current()) {
    try {
      throw;
    } catch (const std::exception& ex) {
      e->log().error(std::string("Task stopped by an exception: ") + ex.what());
    } catch (...) {
      e->log().error("Task stopped by an exception");
    }
  }
}

Engine* Engine::current() { return s_current; }

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), prefs_(&log_), app_(&log_) {
  registerEngineTypes();
  previous_ = s_current;
  s_current = this;
  log_.setEcho(config_.echoLog);
  std::filesystem::path data = config_.dataDir.empty() ? AppServices::defaultDataDir() : config_.dataDir;
  app_.setDataDir(data);
  prefs_.open(app_.dataDir() / "prefs.json");
  assets_ = std::make_unique<Assets>(*this);
  scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
  Engine* saved = s_current;
  s_current = this;
  prefs_.flush();
  while (!scenes_list_.empty()) closeScene(scenes_list_.back().get());
  for (auto& t : tasks_)
    if (t->handle) t->handle.destroy();
  tasks_.clear();
  scenes_.reset();
  assets_.reset();
  s_current = saved == this ? previous_ : saved;
}

// ---------------------------------------------------------------- lifecycle

void Engine::wake(Behaviour& b) {
  if (b.awoken_) return;
  b.awoken_ = true;
  b.awake();
}

void Engine::listAdd(std::vector<Behaviour*>& list, int Behaviour::*slot, Behaviour& b) {
  b.*slot = static_cast<int>(list.size());
  list.push_back(&b);
}

void Engine::listRemove(std::vector<Behaviour*>& list, int Behaviour::*slot, bool& holes, Behaviour& b) {
  int i = b.*slot;
  if (i < 0) return;
  list[static_cast<size_t>(i)] = nullptr;
  b.*slot = -1;
  holes = true;
}

void Engine::compact(std::vector<Behaviour*>& list, int Behaviour::*slot, bool& holes) {
  if (!holes) return;
  size_t w = 0;
  for (size_t r = 0; r < list.size(); ++r) {
    if (!list[r]) continue;
    list[w] = list[r];
    list[w]->*slot = static_cast<int>(w);
    ++w;
  }
  list.resize(w);
  holes = false;
}

void Engine::enable(Behaviour& b) {
  if (b.live_) return;
  b.live_ = true;
  if (b.tickUpdate_) listAdd(updateList_, &Behaviour::updateSlot_, b);
  if (b.tickFixed_) listAdd(fixedList_, &Behaviour::fixedSlot_, b);
  if (b.tickLate_) listAdd(lateList_, &Behaviour::lateSlot_, b);
  if (!b.started_ && !b.pendingStart_) {
    b.pendingStart_ = true;
    pendingStarts_.emplace_back(&b);
  }
  b.onEnable();
}

void Engine::disable(Behaviour& b) {
  if (!b.live_) return;
  b.live_ = false;
  listRemove(updateList_, &Behaviour::updateSlot_, updateHoles_, b);
  listRemove(fixedList_, &Behaviour::fixedSlot_, fixedHoles_, b);
  listRemove(lateList_, &Behaviour::lateSlot_, lateHoles_, b);
  b.onDisable();
}

bool Engine::isUsableComponent(const Component* c) const { return c && c->gameObject().activeInHierarchy(); }

// Creation calls for every behaviour of every active object first, then the enable calls,
// in load order: a behaviour's enable call may rely on every other behaviour having been
// created. A call may deactivate, disable or destroy things further down the list, so
// every step re-checks.
void Engine::activateObjects(const std::vector<GameObject*>& objs) {
  std::vector<Ref<GameObject>> refs(objs.begin(), objs.end());
  std::vector<Ref<Behaviour>> woken;
  for (auto& ref : refs) {
    GameObject* go = ref.get();
    if (!go || !go->activeInHierarchy()) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (!c->isBehaviour()) continue;
      Ref<Behaviour> b(static_cast<Behaviour*>(c));
      woken.push_back(b);
      wake(*b);
      if (!ref || !go->activeInHierarchy()) break;
    }
  }
  for (auto& b : woken) {
    if (!b) continue;
    GameObject& go = b->gameObject();
    if (b->enabled_ && b->awoken_ && go.activeInHierarchy() && !go.destroyPending_) enable(*b);
  }
}

void Engine::runLifecycleAttach(Component& c) {
  if (!c.isBehaviour() || !c.gameObject().activeInHierarchy()) return;
  Ref<Behaviour> b(static_cast<Behaviour*>(&c));
  wake(*b);
  if (b && b->enabled_ && b->gameObject().activeInHierarchy()) enable(*b);
}

void Engine::behaviourEnabledChanged(Behaviour& b) {
  GameObject& go = b.gameObject();
  if (!go.scene() || !go.scene()->isLive() || !go.activeInHierarchy()) return;
  if (b.enabled_) {
    Ref<Behaviour> ref(&b);
    wake(b);
    if (ref && b.enabled_ && go.activeInHierarchy()) enable(b);
  } else {
    disable(b);
  }
}

void Engine::collectSubtree(GameObject& go, std::vector<GameObject*>& out) const {
  out.push_back(&go);
  for (Transform* c : go.transform().children()) collectSubtree(c->gameObject(), out);
}

void Engine::objectActiveChanged(GameObject& go, bool wasActive) {
  bool now = go.activeInHierarchy();
  if (now == wasActive) return;
  std::vector<GameObject*> subtree;
  collectSubtree(go, subtree);
  if (now) {
    std::vector<GameObject*> active;
    for (GameObject* o : subtree)
      if (o->activeInHierarchy()) active.push_back(o);
    activateObjects(active);
    return;
  }
  std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
  for (auto& ref : refs) {
    if (!ref) continue;
    for (size_t i = 0; i < ref->components_.size(); ++i) {
      Component* c = ref->components_[i].get();
      if (!c->isBehaviour()) continue;
      auto* b = static_cast<Behaviour*>(c);
      stopTasks(*b);
      disable(*b);
      if (!ref) break;
    }
  }
}

void Engine::moveSubtree(GameObject& go, Scene& from, Scene& to) {
  std::vector<GameObject*> subtree;
  collectSubtree(go, subtree);
  for (GameObject* o : subtree) {
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(), [&](auto& p) { return p.get() == o; });
    if (it == from.objects_.end()) continue;
    to.objects_.push_back(std::move(*it));
    from.objects_.erase(it);
    o->scene_ = &to;
  }
}

void Engine::reparented(GameObject& go, Scene* newScene, bool wasActive) {
  Scene* old = go.scene();
  if (newScene && old && newScene != old) {
    if (!go.transform().parent()) {
      auto& roots = old->roots_;
      roots.erase(std::remove(roots.begin(), roots.end(), &go), roots.end());
      newScene->roots_.push_back(&go);
    }
    moveSubtree(go, *old, *newScene);
  }
  if (go.scene() && go.scene()->isLive()) objectActiveChanged(go, wasActive);
}

void Engine::runPendingStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Behaviour>> batch;
    batch.swap(pendingStarts_);
    for (auto& ref : batch) {
      Behaviour* b = ref.get();
      if (!b) continue;
      b->pendingStart_ = false;
      if (!b->live_ || b->started_) continue;
      b->started_ = true;
      b->start();
    }
  }
}

// ---------------------------------------------------------------- objects

GameObject* Engine::createObjectIn(Scene& scene, std::string name) {
  auto go = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = go.get();
  raw->scene_ = &scene;
  scene.objects_.push_back(std::move(go));
  scene.roots_.push_back(raw);
  return raw;
}

GameObject* Engine::createObject(std::string name, Scene* scene) {
  if (!scene) scene = activeScene_;
  if (!scene) {
    auto s = std::make_unique<Scene>("Untitled");
    scene = addScene(std::move(s));
  }
  return createObjectIn(*scene, std::move(name));
}

void Engine::destroy(Object* target, float delaySeconds) {
  if (!target) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    if (delaySeconds <= 0) go->destroyPending_ = true;
  } else if (dynamic_cast<Transform*>(target)) {
    log_.warning("Destroying a transform is not allowed; destroy its object instead");
    return;
  }
  destroys_.push_back({Ref<Object>(target), time_.time + std::max(0.0f, delaySeconds)});
}

Scene* Engine::survivorScene() {
  if (!survivors_) {
    auto s = std::make_unique<Scene>("Survivors");
    s->live_ = true;
    survivors_ = s.get();
    scenes_list_.push_back(std::move(s));
  }
  return survivors_;
}

void Engine::dontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  GameObject& root = obj->transform().root()->gameObject();
  Scene* from = root.scene();
  Scene* to = survivorScene();
  if (!from || from == to) return;
  auto& roots = from->roots_;
  roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
  to->roots_.push_back(&root);
  moveSubtree(root, *from, *to);
}

void Engine::processDestroys() {
  if (destroys_.empty()) return;
  std::vector<DestroyRecord> due;
  std::vector<DestroyRecord> later;
  for (auto& d : destroys_) (d.at <= time_.time + kTimeEpsilon ? due : later).push_back(std::move(d));
  destroys_ = std::move(later);
  for (auto& d : due) {
    Object* o = d.target.get();
    if (!o) continue;
    if (auto* go = dynamic_cast<GameObject*>(o)) destroyNow(*go);
    else if (auto* c = dynamic_cast<Component*>(o)) destroyComponentNow(*c);
  }
}

void Engine::destroyComponentNow(Component& c) {
  GameObject& go = c.gameObject();
  if (c.isBehaviour()) {
    auto& b = static_cast<Behaviour&>(c);
    stopTasks(b);
    disable(b);
    if (b.awoken_) b.onDestroy();
  }
  auto& list = go.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Engine::destroyNow(GameObject& root, bool release) {
  std::vector<GameObject*> subtree;
  collectSubtree(root, subtree);
  for (GameObject* o : subtree) o->destroyPending_ = true;
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (o->components_[i]->isBehaviour()) {
        auto* b = static_cast<Behaviour*>(o->components_[i].get());
        stopTasks(*b);
        disable(*b);
      }
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (o->components_[i]->isBehaviour()) {
        auto* b = static_cast<Behaviour*>(o->components_[i].get());
        if (b->awoken_) {
          b->awoken_ = false;
          b->onDestroy();
        }
      }
  for (GameObject* o : subtree)
    for (EngineSubsystem* s : subsystems_) s->objectDestroyed(*o);
  if (!release) return;

  Scene* scene = root.scene();
  if (Transform* p = root.transform().parent()) {
    auto& list = p->children_;
    list.erase(std::remove(list.begin(), list.end(), &root.transform()), list.end());
    root.transform().parent_ = nullptr;
  } else if (scene) {
    auto& roots = scene->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
  }
  if (!scene) return;
  // Free children before parents so no transform points at a freed parent meanwhile.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    auto& objs = scene->objects_;
    auto found = std::find_if(objs.begin(), objs.end(), [&](auto& p) { return p.get() == *it; });
    if (found != objs.end()) objs.erase(found);
  }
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
  for (auto& s : scenes_list_) {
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
  std::string_view rootName = nameOrPath.substr(0, slash);
  std::string_view rest = nameOrPath.substr(slash + 1);
  for (auto& s : scenes_list_) {
    if (!s->isLive()) continue;
    for (GameObject* root : s->roots()) {
      if (root->name() != rootName) continue;
      Transform* t = root->transform().find(rest);
      if (t && (includeInactive || t->gameObject().activeInHierarchy())) return &t->gameObject();
    }
  }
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

// ---------------------------------------------------------------- scenes

Scene* Engine::findScene(std::string_view name) const {
  for (auto& s : scenes_list_)
    if (s->name() == name && s.get() != survivors_) return s.get();
  return nullptr;
}

Scene* Engine::addScene(std::unique_ptr<Scene> scene) {
  Scene* raw = scene.get();
  // Keep the survivors' scene last so that look-ups see scenes in load order first.
  auto pos = survivors_ ? scenes_list_.end() - 1 : scenes_list_.end();
  scenes_list_.insert(pos, std::move(scene));
  if (!activeScene_) activeScene_ = raw;
  raw->live_ = true;
  std::vector<GameObject*> objs;
  for (GameObject* root : std::vector<GameObject*>(raw->roots_)) collectSubtree(*root, objs);
  activateObjects(objs);
  return raw;
}

void Engine::adoptScene(std::unique_ptr<Scene> staging, Transform* parent) {
  Scene* target = parent && parent->gameObject().scene() ? parent->gameObject().scene() : activeScene_;
  if (!target) target = addScene(std::make_unique<Scene>("Untitled"));
  std::vector<GameObject*> roots = staging->roots_;
  std::vector<GameObject*> objs;
  for (GameObject* root : roots) collectSubtree(*root, objs);
  for (GameObject* root : roots) {
    target->roots_.push_back(root);
    moveSubtree(*root, *staging, *target);
  }
  staging->roots_.clear();
  if (parent)
    for (GameObject* root : roots) root->transform().setParent(parent, true);
  for (GameObject* o : objs) o->refreshActiveInHierarchy();
  activateObjects(objs);
}

void Engine::closeScene(Scene* s) {
  if (!s) return;
  // Every tree gets its calls first; then the whole scene is freed in one go (removing
  // objects one by one from the scene's list made closing a large scene quadratic).
  for (GameObject* root : std::vector<GameObject*>(s->roots_)) destroyNow(*root, false);
  s->roots_.clear();
  while (!s->objects_.empty()) s->objects_.pop_back();  // children (created later) before parents
  if (s == survivors_) survivors_ = nullptr;
  auto it = std::find_if(scenes_list_.begin(), scenes_list_.end(), [&](auto& p) { return p.get() == s; });
  if (it != scenes_list_.end()) scenes_list_.erase(it);
  if (activeScene_ == s) {
    activeScene_ = nullptr;
    for (auto& other : scenes_list_)
      if (other.get() != survivors_) {
        activeScene_ = other.get();
        break;
      }
  }
}

// ---------------------------------------------------------------- frame

void Engine::addSubsystem(EngineSubsystem* s) { subsystems_.push_back(s); }
void Engine::removeSubsystem(EngineSubsystem* s) { std::erase(subsystems_, s); }

void Engine::frame() { frame(time_.frameStep); }

void Engine::frame(float step) {
  Engine* saved = s_current;
  s_current = this;

  time_.unscaledDeltaTime = step;
  time_.deltaTime = std::min(step, time_.maximumDeltaTime) * time_.timeScale;
  float frameDelta = time_.deltaTime;
  time_.time += frameDelta;
  time_.unscaledTime += step;
  ++time_.frameCount;

  input_.beginFrame();
  runPendingStarts();

  if (time_.timeScale > 0) {
    fixedAccumulator_ += frameDelta;
    const float fixed = time_.fixedDeltaTime;
    while (fixed > 0 && fixedAccumulator_ + kTimeEpsilon >= fixed) {
      fixedAccumulator_ -= fixed;
      time_.fixedTime += fixed;
      time_.inFixedStep = true;
      time_.deltaTime = fixed;
      runPendingStarts();
      for (EngineSubsystem* s : subsystems_) s->beforeFixedStep(fixed);
      for (size_t i = 0, n = fixedList_.size(); i < n; ++i)
        if (Behaviour* b = fixedList_[i]) b->fixedUpdate();
      compact(fixedList_, &Behaviour::fixedSlot_, fixedHoles_);
      for (EngineSubsystem* s : subsystems_) s->fixedStep(fixed);
      time_.inFixedStep = false;
      time_.deltaTime = frameDelta;
    }
  }

  runPendingStarts();
  for (size_t i = 0, n = updateList_.size(); i < n; ++i)
    if (Behaviour* b = updateList_[i]) b->update();
  compact(updateList_, &Behaviour::updateSlot_, updateHoles_);

  runTasks();
  runInvokes();

  runPendingStarts();
  for (size_t i = 0, n = lateList_.size(); i < n; ++i)
    if (Behaviour* b = lateList_[i]) b->lateUpdate();
  compact(lateList_, &Behaviour::lateSlot_, lateHoles_);

  for (EngineSubsystem* s : subsystems_) s->afterUpdate();
  for (EngineSubsystem* s : subsystems_) s->draw();

  processDestroys();
  scenes_->endOfFrame();

  s_current = saved ? saved : this;
}

// ---------------------------------------------------------------- tasks

TaskHandle Engine::startTask(Behaviour& owner, Task task, std::string name) {
  Task::Handle h = task.release();
  if (!h) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    h.destroy();
    log_.log("Task not started: object '" + owner.gameObject().name() + "' is inactive");
    return {};
  }
  auto rec = std::make_unique<TaskRecord>();
  rec->id = nextTaskId_++;
  rec->handle = h;
  rec->owner = &owner;
  rec->ownerToken = owner.token();
  rec->name = std::move(name);
  TaskHandle handle{rec->id};
  tasks_.push_back(std::move(rec));
  resumeTask(tasks_.size() - 1);
  return handle;
}

void Engine::resumeTask(size_t index) {
  TaskRecord* rec = tasks_[index].get();
  rec->running = true;
  rec->handle.resume();
  rec->running = false;
  if (rec->stop || rec->handle.done()) {
    rec->handle.destroy();
    rec->handle = {};
    rec->done = true;
    return;
  }
  TaskWait& w = rec->handle.promise().wait;
  rec->kind = w.kind;
  rec->readyFrame = time_.frameCount + 1;
  switch (w.kind) {
    case TaskWait::Kind::Seconds: rec->until = time_.time + w.duration; break;
    case TaskWait::Kind::RealSeconds: rec->until = time_.unscaledTime + w.duration; break;
    case TaskWait::Kind::Until: rec->cond = std::move(w.until); break;
    case TaskWait::Kind::Task: rec->waitTask = w.task; break;
    default: rec->kind = TaskWait::Kind::NextFrame; break;
  }
  w = TaskWait{};
}

bool Engine::taskRunning(TaskHandle h) const {
  for (auto& t : tasks_)
    if (t->id == h.id) return !t->done;
  return false;
}

size_t Engine::runningTaskCount() const {
  size_t n = 0;
  for (auto& t : tasks_) n += t->done ? 0 : 1;
  return n;
}

void Engine::runTasks() {
  for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
    TaskRecord* rec = tasks_[i].get();
    if (rec->done || rec->running) continue;
    if (!rec->ownerToken->alive) {
      rec->handle.destroy();
      rec->handle = {};
      rec->done = true;
      continue;
    }
    if (time_.frameCount < rec->readyFrame) continue;
    bool ready = true;
    switch (rec->kind) {
      case TaskWait::Kind::Seconds: ready = time_.time + kTimeEpsilon >= rec->until; break;
      case TaskWait::Kind::RealSeconds: ready = time_.unscaledTime + kTimeEpsilon >= rec->until; break;
      case TaskWait::Kind::Until: ready = !rec->cond || rec->cond(); break;
      case TaskWait::Kind::Task: ready = !taskRunning(TaskHandle{rec->waitTask}); break;
      default: break;
    }
    if (!ready || rec->done) continue;
    rec->cond = nullptr;
    resumeTask(i);
  }
  std::erase_if(tasks_, [](const std::unique_ptr<TaskRecord>& t) { return t->done && !t->running; });
}

void Engine::stopTask(TaskHandle h) {
  for (auto& t : tasks_) {
    if (t->id != h.id || t->done) continue;
    if (t->running) {
      t->stop = true;
    } else {
      t->handle.destroy();
      t->handle = {};
      t->done = true;
    }
  }
}

void Engine::stopTasks(const Behaviour& owner) {
  for (auto& t : tasks_)
    if (t->owner == &owner && !t->done) stopTask(TaskHandle{t->id});
}

void Engine::stopTasks(const Behaviour& owner, std::string_view name) {
  for (auto& t : tasks_)
    if (t->owner == &owner && !t->done && t->name == name) stopTask(TaskHandle{t->id});
}

// ---------------------------------------------------------------- delayed calls

void Engine::invoke(Behaviour& owner, std::string op, float delay, float repeatRate) {
  auto rec = std::make_unique<InvokeRecord>();
  rec->owner = &owner;
  rec->ownerToken = owner.token();
  rec->op = std::move(op);
  rec->at = time_.time + std::max(0.0f, delay);
  rec->registeredFrame = time_.frameCount;
  rec->repeat = repeatRate;
  invokes_.push_back(std::move(rec));
}

void Engine::cancelInvoke(const Behaviour& owner, std::string_view op) {
  for (auto& r : invokes_)
    if (r->owner == &owner && (op.empty() || r->op == op)) r->cancelled = true;
}

bool Engine::isInvoking(const Behaviour& owner, std::string_view op) const {
  for (auto& r : invokes_)
    if (!r->cancelled && r->owner == &owner && r->ownerToken->alive && (op.empty() || r->op == op)) return true;
  return false;
}

void Engine::runInvokes() {
  for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
    InvokeRecord* r = invokes_[i].get();
    if (r->cancelled) continue;
    if (!r->ownerToken->alive) {
      r->cancelled = true;
      continue;
    }
    if (time_.frameCount <= r->registeredFrame || time_.time + kTimeEpsilon < r->at) continue;
    if (r->repeat > 0) r->at += r->repeat;
    else r->cancelled = true;
    std::string op = r->op;
    Behaviour* owner = r->owner;
    if (callOperation(*owner, op, Value()) != CallResult::Done)
      log_.log("Delayed call: no operation '" + op + "' on '" + owner->gameObject().name() + "'");
  }
  std::erase_if(invokes_, [](const std::unique_ptr<InvokeRecord>& r) { return r->cancelled; });
}

}  // namespace vantrel
