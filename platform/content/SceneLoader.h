#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace vantrel {

class Engine;
class GameObject;
class Prefab;
class Scene;
class Transform;
namespace scenejson {
class FastParser;
}

// Reads one scene file into a scene that is not yet open, in steps so that an
// asynchronous load can spread the work over frames. Any fault in the file fails the
// whole load with one error line naming the file, the object and the field; nothing of a
// failed load is left behind.
class SceneLoader {
 public:
  // `reader` (optional) is a quick JSON reader kept from one load to the next.
  SceneLoader(Engine& engine, std::filesystem::path file, std::string sceneName,
              scenejson::FastParser* reader = nullptr);
  ~SceneLoader();

  // Does up to `budget` units of work (an object created or its fields set); returns
  // true once finished (successfully or not).
  bool step(int budget);
  bool finished() const;
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  float progress() const;  // 0 .. 1 of the work
  // The loaded scene, ready to be opened (null after a failure).
  std::unique_ptr<Scene> takeScene();

  // Loads a scene file at once.
  static std::unique_ptr<Scene> loadNow(Engine& engine, const std::filesystem::path& file,
                                        const std::string& sceneName, std::string* error,
                                        scenejson::FastParser* reader = nullptr);
  // Reads a prefab file; the data goes into the prefab asset.
  static bool readPrefab(const std::filesystem::path& file, Prefab& prefab, std::string* error,
                         scenejson::FastParser* reader = nullptr);
  // Builds a live copy of a prefab in the active scene (under `parent` if given).
  static GameObject* instantiate(Engine& engine, const Prefab& prefab, Vector3 position, Quaternion rotation,
                                 Transform* parent, std::string* error = nullptr);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace vantrel
