#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"

namespace vantrel {

class Engine;
class Scene;
class SceneLoader;
namespace scenejson {
class FastParser;
}

enum class LoadMode { Single, Additive };

// The state of an asynchronous scene load: progress runs from 0 to 0.9 while the scene
// is read over several frames, and the load is done once the scene has been activated.
class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& sceneName() const { return sceneName_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string sceneName_;
  LoadMode mode_ = LoadMode::Single;
  float progress_ = 0;
  bool done_ = false;
  std::string error_;
  std::unique_ptr<SceneLoader> loader_;
};

// Loads scenes of the selected bundle by name. A single load replaces the open scenes
// (survivors stay); an additive load adds one. The preference store is flushed at every
// load. Loads asked for during a frame take effect after that frame.
class SceneManager final : public AssetSource {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager() override;

  void loadScene(const std::string& name, LoadMode mode = LoadMode::Single);
  std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name, LoadMode mode = LoadMode::Single);
  void unloadScene(const std::string& name);
  // Loads at once (between frames); on failure nothing changes and *error says why.
  bool loadSceneNow(const std::string& name, LoadMode mode, std::string* error);
  bool loadSceneFile(const std::filesystem::path& file, const std::string& name, LoadMode mode, std::string* error);
  // Opens a scene that was built in memory (as a loaded file would be).
  void openScene(std::unique_ptr<Scene> scene, LoadMode mode);

  const std::string& bundle() const { return bundle_; }
  void setBundle(std::string b) { bundle_ = std::move(b); }
  std::filesystem::path contentRoot() const override { return contentRoot_; }
  std::filesystem::path bundleDir() const override { return contentRoot_ / bundle_; }
  // The engine's asset cache reads prefab files through the scene loader.
  bool readPrefab(const std::filesystem::path& file, Prefab& prefab, std::string* error) const override;
  std::filesystem::path scenePath(const std::string& name) const;
  bool sceneExists(const std::string& name) const;
  // Work units an asynchronous load does per frame.
  void setAsyncBudget(int units) { asyncBudget_ = units; }

  void endOfFrame();
  size_t pendingCount() const { return pending_.size() + async_.size(); }

 private:
  struct Request {
    std::string name;
    LoadMode mode;
    bool unload;
  };
  Engine& engine_;
  std::filesystem::path contentRoot_;
  std::string bundle_;
  std::vector<Request> pending_;
  std::vector<std::shared_ptr<AsyncLoad>> async_;
  int asyncBudget_ = 250;
  std::unique_ptr<scenejson::FastParser> reader_;  // scene and prefab files, its buffers kept
};

}  // namespace vantrel
