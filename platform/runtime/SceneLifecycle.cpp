/*
 * Turns changes to scenes, objects and components into the calls a behaviour gets. Loading,
 * activating, attaching and enabling lead to wake and then enable; deactivating and destroying
 * lead to disable, and destruction goes on to onDestroy. The flags awoken_ and live_ on a
 * behaviour record how far it has come, so overlapping paths do not repeat a call. Enabling also
 * puts the behaviour on the scheduler's tick lists and queues its start. Behaviour calls may
 * destroy objects, so the activation code holds Refs and tests them again after each call.
 */
#include "platform/runtime/SceneLifecycle.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/scene/EngineCalls.h"

namespace vantrel {

// These functions carry notifications from the scene objects to the lifecycle and its indexes. The
// earlier active state is passed along because the object already shows the new one on arrival.
void engineComponentAttached(Engine& engine, Component& c) { engine.lifecycle().componentAttached(c); }
void engineComponentIndexed(Engine& engine, Component& c) { engine.lifecycle().index().add(c); }
void engineComponentFreed(Engine& engine, Component& c) { engine.lifecycle().index().remove(c); }
void engineObjectTagged(Engine& engine, GameObject& go) { engine.lifecycle().tags().add(go); }
void engineObjectUntagged(Engine& engine, GameObject& go) { engine.lifecycle().tags().remove(go); }
void engineBehaviourEnabledChanged(Engine& engine, Behaviour& b) { engine.lifecycle().behaviourEnabledChanged(b); }
void engineObjectActiveChanged(Engine& engine, GameObject& go, bool wasActiveInHierarchy) {
  engine.lifecycle().objectActiveChanged(go, wasActiveInHierarchy);
}
void engineReparented(Engine& engine, GameObject& go, Scene* newScene, bool wasActiveInHierarchy) {
  engine.lifecycle().reparented(go, newScene, wasActiveInHierarchy);
}

SceneLifecycle::SceneLifecycle(Engine& engine) : engine_(engine) {}

SceneLifecycle::~SceneLifecycle() = default;

// ---------------------------------------------------------------- behaviours

void SceneLifecycle::wake(Behaviour& b) {
  if (b.awoken_) return;
  // Set before the call, so an awake() that toggles its own enabled flag does not wake the
  // behaviour a second time.
  b.awoken_ = true;
  b.awake();
}

void SceneLifecycle::enable(Behaviour& b) {
  if (b.live_) return;
  // The flag, the tick lists and the start queue are settled before onEnable(), so a behaviour
  // that disables itself in there is taken off the lists again properly.
  b.live_ = true;
  Scheduler& scheduler = engine_.scheduler();
  scheduler.listBehaviour(b);
  scheduler.queueStart(b);
  b.onEnable();
}

void SceneLifecycle::disable(Behaviour& b) {
  if (!b.live_) return;
  b.live_ = false;
  engine_.scheduler().unlistBehaviour(b);
  b.onDisable();
}

bool SceneLifecycle::isUsableComponent(const Component* c) const { return c && c->gameObject().activeInHierarchy(); }

// Creation calls for every behaviour of every active object first, then the enable calls,
// in load order: a behaviour's enable call may rely on every other behaviour having been
// created. A call may deactivate, disable or destroy things further down the list, so
// every step re-checks.
void SceneLifecycle::activateObjects(const std::vector<GameObject*>& objs) {
  std::vector<Ref<GameObject>> refs(objs.begin(), objs.end());
  std::vector<Ref<Behaviour>> woken;
  for (auto& ref : refs) {
    GameObject* go = ref.get();
    if (!go || !go->activeInHierarchy()) continue;
    // Loops by index because awake() may add components to this same object and so move the list's
    // storage.
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (!c->isBehaviour()) continue;
      Ref<Behaviour> b(static_cast<Behaviour*>(c));
      woken.push_back(b);
      wake(*b);
      // If the call freed the object, its component list is gone too, so the loop must stop before
      // reading the size again.
      if (!ref || !go->activeInHierarchy()) break;
    }
  }
  for (auto& b : woken) {
    if (!b) continue;
    GameObject& go = b->gameObject();
    if (b->enabled_ && b->awoken_ && go.activeInHierarchy() && !go.destroyPending_) enable(*b);
  }
}

// On an inactive object nothing happens yet; the behaviour is woken when the object becomes
// active. This is what lets a caller fill in fields between adding a component and its awake().
void SceneLifecycle::componentAttached(Component& c) {
  if (!c.isBehaviour() || !c.gameObject().activeInHierarchy()) return;
  Ref<Behaviour> b(static_cast<Behaviour*>(&c));
  wake(*b);
  if (b && b->enabled_ && b->gameObject().activeInHierarchy()) enable(*b);
}

void SceneLifecycle::behaviourEnabledChanged(Behaviour& b) {
  GameObject& go = b.gameObject();
  // In a scene that is not live yet only the flag changes; addScene runs the calls later for the
  // whole scene at once.
  if (!go.scene() || !go.scene()->isLive() || !go.activeInHierarchy()) return;
  if (b.enabled_) {
    Ref<Behaviour> ref(&b);
    wake(b);
    if (ref && b.enabled_ && go.activeInHierarchy()) enable(b);
  } else {
    disable(b);
  }
}

// Compares the state in the hierarchy, not the object's own flag. Switching on a child under an
// inactive parent gives false before and false after, so no calls are made.
void SceneLifecycle::objectActiveChanged(GameObject& go, bool wasActive) {
  bool now = go.activeInHierarchy();
  if (now == wasActive) return;
  std::vector<GameObject*> subtree;
  Scene::collectTree(go, subtree);
  if (now) {
    std::vector<GameObject*> active;
    for (GameObject* o : subtree)
      if (o->activeInHierarchy()) active.push_back(o);
    activateObjects(active);
    return;
  }
  Scheduler& scheduler = engine_.scheduler();
  std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
  for (auto& ref : refs) {
    if (!ref) continue;
    for (size_t i = 0; i < ref->components_.size(); ++i) {
      Component* c = ref->components_[i].get();
      if (!c->isBehaviour()) continue;
      auto* b = static_cast<Behaviour*>(c);
      // Deactivating the object ends its behaviours' tasks, whereas behaviourEnabledChanged leaves
      // them running. Delayed calls are not cancelled in either case.
      scheduler.stopTasks(*b);
      disable(*b);
      if (!ref) break;
    }
  }
}

void SceneLifecycle::reparented(GameObject& go, Scene* newScene, bool wasActive) {
  Scene* old = go.scene();
  // The tree changes scene first, so the live test below looks at the scene it has arrived in.
  if (newScene && old && newScene != old) old->moveTree(go, *newScene);
  if (go.scene() && go.scene()->isLive()) objectActiveChanged(go, wasActive);
}

// ---------------------------------------------------------------- objects

GameObject* SceneLifecycle::createObjectIn(Scene& scene, std::string name) {
  return scene.createObject(engine_, std::move(name));
}

GameObject* SceneLifecycle::createObject(std::string name, Scene* scene) {
  if (!scene) scene = active_;
  // addScene makes the new scene the active one, since none was set, so later objects land in the
  // same scene.
  if (!scene) scene = addScene(std::make_unique<Scene>("Untitled"));
  return scene->createObject(engine_, std::move(name));
}

Scene* SceneLifecycle::survivorScene() {
  if (!survivors_) {
    auto s = std::make_unique<Scene>("Survivors");
    s->setLive(true);
    survivors_ = s.get();
    scenes_.push_back(std::move(s));
  }
  return survivors_;
}

void SceneLifecycle::dontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // Whole trees move, so the root is taken: keeping a child alive keeps its parents and siblings
  // as well.
  GameObject& root = obj->transform().root()->gameObject();
  Scene* from = root.scene();
  Scene* to = survivorScene();
  if (!from || from == to) return;
  from->moveTree(root, *to);
}

void SceneLifecycle::destroyComponentNow(Component& c) {
  GameObject& go = c.gameObject();
  if (c.isBehaviour()) {
    auto& b = static_cast<Behaviour&>(c);
    engine_.scheduler().stopTasks(b);
    disable(b);
    if (b.awoken_) b.onDestroy();
  }
  auto& list = go.components_;
  // Looked up only after the calls above, which may have added or removed components and shifted
  // positions.
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

// Works in full passes over the tree: mark, disable, onDestroy, then the subsystems. With a parent
// and one child, both get onDisable() before either gets onDestroy(), so a behaviour can still
// reach the others while it shuts down. With `release` false the objects stay allocated for the
// caller to free.
void SceneLifecycle::destroyNow(GameObject& root, bool release) {
  std::vector<GameObject*> subtree;
  Scene::collectTree(root, subtree);
  Scheduler& scheduler = engine_.scheduler();
  // activateObjects refuses to enable behaviours on marked objects, so a call made during the
  // teardown cannot bring them back that way.
  for (GameObject* o : subtree) o->destroyPending_ = true;
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (o->components_[i]->isBehaviour()) {
        auto* b = static_cast<Behaviour*>(o->components_[i].get());
        scheduler.stopTasks(*b);
        disable(*b);
      }
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (o->components_[i]->isBehaviour()) {
        auto* b = static_cast<Behaviour*>(o->components_[i].get());
        if (b->awoken_) {
          // Cleared first, so a nested or second destroyNow on the same tree does not repeat
          // onDestroy().
          b->awoken_ = false;
          b->onDestroy();
        }
      }
  for (GameObject* o : subtree)
    for (EngineSubsystem* s : engine_.services().subsystems()) s->objectDestroyed(*o);
  if (!release) return;
  if (Scene* scene = root.scene()) scene->eraseTree(root);
}

// ---------------------------------------------------------------- scenes

Scene* SceneLifecycle::findScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name() == name && s.get() != survivors_) return s.get();
  return nullptr;
}

Scene* SceneLifecycle::addScene(std::unique_ptr<Scene> scene) {
  Scene* raw = scene.get();
  // Keep the survivors' scene last so that look-ups see scenes in load order first.
  auto pos = survivors_ ? scenes_.end() - 1 : scenes_.end();
  scenes_.insert(pos, std::move(scene));
  if (!active_) active_ = raw;
  // The scene must be live before the calls start, because enable changes and re-parenting done
  // inside awake() are ignored for a scene that is not.
  raw->setLive(true);
  activateObjects(raw->allObjects());
  return raw;
}

void SceneLifecycle::adoptScene(std::unique_ptr<Scene> staging, Transform* parent) {
  Scene* target = parent && parent->gameObject().scene() ? parent->gameObject().scene() : active_;
  if (!target) target = addScene(std::make_unique<Scene>("Untitled"));
  // The object list is taken while the staging scene still holds the objects, and is used once
  // they have moved out.
  std::vector<GameObject*> objs = staging->allObjects();
  std::vector<GameObject*> roots = staging->moveAllTo(*target);
  if (parent)
    for (GameObject* root : roots) root->transform().setParent(parent, true);
  // Active states depend on the new parent, so they are worked out again before activateObjects
  // reads them.
  for (GameObject* o : objs) o->refreshActiveInHierarchy();
  activateObjects(objs);
}

void SceneLifecycle::closeScene(Scene* s) {
  if (!s) return;
  // Every tree gets its calls first; then the whole scene is freed in one go (removing
  // objects one by one from the scene's list made closing a large scene quadratic).
  for (GameObject* root : std::vector<GameObject*>(s->roots())) destroyNow(*root, false);
  s->clear();
  if (s == survivors_) survivors_ = nullptr;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == s; });
  if (it != scenes_.end()) scenes_.erase(it);
  // The active role passes to the first remaining scene in load order, never to the survivors'
  // scene; with no other scene left it becomes null.
  if (active_ == s) {
    active_ = nullptr;
    for (auto& other : scenes_)
      if (other.get() != survivors_) {
        active_ = other.get();
        break;
      }
  }
}

// Closes from the back: the survivors' scene first if there is one, then the newest of the others.
// Scenes opened by a destroy call are closed too, as the loop runs until the list is empty.
void SceneLifecycle::closeAll() {
  while (!scenes_.empty()) closeScene(scenes_.back().get());
}

}  // namespace vantrel
