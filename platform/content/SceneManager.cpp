/*
 * Opens and closes scenes for the engine, and serves as the asset system's source for prefab
 * files. Plain load and unload requests only join a queue; endOfFrame carries them out in order,
 * then advances the asynchronous loads. Queued, immediate and asynchronous loads all end in
 * openScene, which adds the finished scene to the engine's lifecycle. One JSON reader is shared by
 * the scene and prefab loads started here.
 */
#include "platform/content/SceneManager.h"

#include <cstdlib>

#include "platform/assets/AssetName.h"
#include "platform/content/FastParser.h"
#include "platform/content/SceneLoader.h"
#include "platform/runtime/Engine.h"

#ifndef VANTREL_CONTENT_DIR
#define VANTREL_CONTENT_DIR "content"
#endif

namespace vantrel {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), bundle_(engine.config().bundle), reader_(std::make_unique<scenejson::FastParser>()) {
  // The first non-empty setting wins: engine config, then the VANTREL_CONTENT environment
  // variable, then the compiled-in default.
  if (!engine.config().contentRoot.empty()) contentRoot_ = engine.config().contentRoot;
  else if (const char* env = std::getenv("VANTREL_CONTENT"); env && *env) contentRoot_ = env;
  else contentRoot_ = VANTREL_CONTENT_DIR;
  engine.assets().setSource(this);
}

SceneManager::~SceneManager() {
  // Unregisters only if this object is still the source, so a source set later is left in place.
  if (engine_.assets().source() == this) engine_.assets().setSource(nullptr);
}

bool SceneManager::readPrefab(const std::filesystem::path& file, Prefab& prefab, std::string* error) const {
  return SceneLoader::readPrefab(file, prefab, error, reader_.get());
}

std::unique_ptr<SceneManager, EnginePartDelete> makeSceneManager(Engine& engine) {
  return std::unique_ptr<SceneManager, EnginePartDelete>(new SceneManager(engine));
}
void EnginePartDelete::operator()(SceneManager* s) const { delete s; }
void endSceneFrame(SceneManager& scenes) { scenes.endOfFrame(); }

std::filesystem::path SceneManager::scenePath(const std::string& name) const {
  return bundleDir() / (name + ".json");
}

bool SceneManager::sceneExists(const std::string& name) const {
  // A scene name is a file name inside the bundle, never a path out of it.
  if (!isAssetFileName(name)) return false;
  // With an error code, a failed file query returns false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(scenePath(name), ec);
}

// The name is not checked here; a bad one is logged when endOfFrame runs the request.
void SceneManager::loadScene(const std::string& name, LoadMode mode) { pending_.push_back({name, mode, false}); }
void SceneManager::unloadScene(const std::string& name) { pending_.push_back({name, LoadMode::Additive, true}); }

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name, LoadMode mode) {
  auto op = std::make_shared<AsyncLoad>();
  op->sceneName_ = name;
  op->mode_ = mode;
  // The caller still gets an operation, already done and carrying its error, and it never enters
  // async_.
  if (!sceneExists(name)) {
    op->error_ = "Scene '" + name + "' is not in bundle '" + bundle_ + "'";
    engine_.log().error(op->error_);
    op->done_ = true;
    return op;
  }
  op->loader_ = std::make_unique<SceneLoader>(engine_, scenePath(name), name, reader_.get());
  async_.push_back(op);
  return op;
}

void SceneManager::openScene(std::unique_ptr<Scene> scene, LoadMode mode) {
  engine_.prefs().flush();
  if (mode == LoadMode::Single) {
    // Collected first, so that closeScene never runs while openScenes() is being walked.
    std::vector<Scene*> old;
    for (auto& s : engine_.openScenes())
      if (!engine_.lifecycle().isSurvivorScene(s.get())) old.push_back(s.get());
    for (Scene* s : old) engine_.lifecycle().closeScene(s);
    // Taken before the move, which leaves `scene` null.
    Scene* raw = scene.get();
    engine_.lifecycle().setActiveScene(nullptr);
    engine_.lifecycle().addScene(std::move(scene));
    engine_.lifecycle().setActiveScene(raw);
  } else {
    engine_.lifecycle().addScene(std::move(scene));
  }
}

bool SceneManager::loadSceneFile(const std::filesystem::path& file, const std::string& name, LoadMode mode,
                                 std::string* error) {
  std::string why;
  // The load comes before openScene, so a bad file leaves the open scenes as they were.
  auto scene = SceneLoader::loadNow(engine_, file, name, &why, reader_.get());
  if (!scene) {
    engine_.log().error(why);
    if (error) *error = why;
    return false;
  }
  openScene(std::move(scene), mode);
  return true;
}

bool SceneManager::loadSceneNow(const std::string& name, LoadMode mode, std::string* error) {
  if (!sceneExists(name)) {
    std::string why = "Scene '" + name + "' is not in bundle '" + bundle_ + "'";
    engine_.log().error(why);
    if (error) *error = why;
    return false;
  }
  return loadSceneFile(scenePath(name), name, mode, error);
}

void SceneManager::endOfFrame() {
  // Swapping empties pending_ first: a request made while these run waits for the next call and
  // cannot disturb this loop.
  std::vector<Request> requests;
  requests.swap(pending_);
  for (auto& r : requests) {
    if (r.unload) {
      if (Scene* s = engine_.lifecycle().findScene(r.name)) engine_.lifecycle().closeScene(s);
      continue;
    }
    loadSceneNow(r.name, r.mode, nullptr);
  }
  // The index moves on only when an operation stays. If the first of two is erased, the second
  // slides to index 0 and is handled in this same pass.
  for (size_t i = 0; i < async_.size();) {
    AsyncLoad& op = *async_[i];
    // The budget applies to each operation, so three running loads may use three budgets in one
    // frame.
    if (!op.loader_->finished()) op.loader_->step(asyncBudget_);
    if (op.loader_->failed()) {
      op.error_ = op.loader_->error();
      engine_.log().error(op.error_);
      op.done_ = true;
      async_.erase(async_.begin() + static_cast<long>(i));
      continue;
    }
    if (!op.loader_->finished()) {
      // Loading fills the first 0.9 and opening the rest: a loader at 0.5 shows 0.45.
      op.progress_ = 0.9f * op.loader_->progress();
      ++i;
      continue;
    }
    op.progress_ = 0.9f;
    if (!op.allowSceneActivation) {
      ++i;
      continue;
    }
    auto scene = op.loader_->takeScene();
    // `op` is only a reference. Without this extra owner, erasing the entry could destroy the
    // operation before the lines below use it, if the caller has dropped its pointer.
    auto keep = async_[i];
    async_.erase(async_.begin() + static_cast<long>(i));
    openScene(std::move(scene), op.mode_);
    op.progress_ = 1;
    op.done_ = true;
  }
}

}  // namespace vantrel
