#pragma once
#include <memory>
#include <string>
#include <vector>

namespace vantrel {

class GameObject;

// One open scene: the objects it owns, its root objects in load order.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  void setPath(std::string p) { path_ = std::move(p); }
  // A scene is live once its objects have had their lifecycle calls; a scene being
  // loaded is not, and nothing can find its objects yet.
  bool isLive() const { return live_; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  friend class SceneLoader;
  std::string name_;
  std::string path_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

}  // namespace vantrel
