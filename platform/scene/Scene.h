#pragma once
#include <memory>
#include <string>
#include <vector>

namespace vantrel {

class Engine;
class GameObject;

// One open scene: the objects it owns and its root objects in load order. The scene keeps
// its own tree bookkeeping (which objects it owns, which of them are roots); the lifecycle
// calls that go with adding, moving or closing are the engine's (runtime/SceneLifecycle).
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  void setPath(std::string p) { path_ = std::move(p); }
  // A scene is live once its objects have had their lifecycle calls; a scene being
  // loaded is not, and nothing can find its objects yet.
  bool isLive() const { return live_; }
  void setLive(bool live) { live_ = live; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

  // ---- tree operations (no lifecycle calls)
  // A new root object owned by this scene.
  GameObject* createObject(Engine& engine, std::string name);
  // Root list upkeep when an object is parented or unparented.
  void addRoot(GameObject& go);
  void removeRoot(GameObject& go);
  // Hands `root` and everything below it to `to`, root entry included when it is a root.
  void moveTree(GameObject& root, Scene& to);
  // Moves every root tree of this (staging) scene into `to`; returns the moved roots.
  std::vector<GameObject*> moveAllTo(Scene& to);
  // Frees `root` and its subtree now: detaches it from its parent or the root list, then
  // frees children before parents so no transform points at a freed parent meanwhile.
  void eraseTree(GameObject& root);
  // Frees every object (children, created later, before parents): closing a scene.
  void clear();

  // `go` and everything below it, depth-first, parents first.
  static void collectTree(GameObject& go, std::vector<GameObject*>& out);
  // Every object of the scene's trees in load order.
  std::vector<GameObject*> allObjects() const;

 private:
  std::unique_ptr<GameObject> release(GameObject* go);

  std::string name_;
  std::string path_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

}  // namespace vantrel
