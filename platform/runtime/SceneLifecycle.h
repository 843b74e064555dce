#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ComponentIndex.h"
#include "platform/scene/TagIndex.h"

namespace vantrel {

class Behaviour;
class Component;
class Engine;
class GameObject;
class Scene;
class Transform;

// The open scenes and the lifecycle of what they hold: creation, enable, disable and
// destroy calls as objects are loaded, added, activated, re-parented, moved between
// scenes and destroyed. The tree bookkeeping itself is the Scene's; the tick lists and
// tasks are the scheduler's.
class SceneLifecycle {
 public:
  explicit SceneLifecycle(Engine& engine);
  ~SceneLifecycle();
  SceneLifecycle(const SceneLifecycle&) = delete;
  SceneLifecycle& operator=(const SceneLifecycle&) = delete;

  // ---- scenes
  const std::vector<std::unique_ptr<Scene>>& openScenes() const { return scenes_; }
  Scene* activeScene() const { return active_; }
  void setActiveScene(Scene* s) { active_ = s; }
  Scene* findScene(std::string_view name) const;
  Scene* addScene(std::unique_ptr<Scene> scene);  // opens a loaded scene and runs its lifecycle
  // Moves the objects of a loaded scene into the active scene (under `parent`, keeping
  // their world pose) and runs their lifecycle: how prefab instances come alive.
  void adoptScene(std::unique_ptr<Scene> staging, Transform* parent);
  void closeScene(Scene* s);  // destroys its objects now
  void closeAll();
  // The scene that keeps objects alive across single scene loads (made on first use).
  Scene* survivorScene();
  bool isSurvivorScene(const Scene* s) const { return s && s == survivors_; }
  void dontDestroyOnLoad(GameObject* obj);

  // ---- objects
  GameObject* createObject(std::string name, Scene* scene);
  GameObject* createObjectIn(Scene& scene, std::string name);  // no lifecycle (loading)
  void activateObjects(const std::vector<GameObject*>& objs);  // creation + enable calls
  void destroyNow(GameObject& go, bool release = true);
  void destroyComponentNow(Component& c);
  bool isUsableComponent(const Component* c) const;

  // Every component on an object of this engine, by type (the engine's look-ups by type).
  ComponentIndex& index() { return index_; }
  const ComponentIndex& index() const { return index_; }
  // Every object of this engine with a listed tag, by tag (the engine's look-ups by tag).
  TagIndex& tags() { return tags_; }
  const TagIndex& tags() const { return tags_; }

  // ---- notifications from the scene objects
  void componentAttached(Component& c);  // a component added at run time
  void behaviourEnabledChanged(Behaviour& b);
  void objectActiveChanged(GameObject& go, bool wasActiveInHierarchy);
  void reparented(GameObject& go, Scene* newScene, bool wasActiveInHierarchy);

 private:
  void wake(Behaviour& b);
  void enable(Behaviour& b);
  void disable(Behaviour& b);

  Engine& engine_;
  ComponentIndex index_;  // before the scenes: their components leave it as they are freed
  TagIndex tags_;         // before the scenes too, for the same reason
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* survivors_ = nullptr;
};

}  // namespace vantrel
