#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/reflect/TypeInfo.h"
#include "platform/runtime/EngineServices.h"
#include "platform/runtime/SceneLifecycle.h"
#include "platform/runtime/Scheduler.h"
#include "platform/scene/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace vantrel {

class Assets;
class SceneManager;
class Behaviour;
class Engine;

// The asset cache (platform/assets/) and the scene manager (platform/content/) sit above the
// engine in its layer: the engine owns one of each but needs only their names. Their own
// files define these calls.
struct EnginePartDelete {
  void operator()(Assets* a) const;
  void operator()(SceneManager* s) const;
};
std::unique_ptr<Assets, EnginePartDelete> makeAssets(Engine& engine);
std::unique_ptr<SceneManager, EnginePartDelete> makeSceneManager(Engine& engine);
void endSceneFrame(SceneManager& scenes);  // the scene loads and unloads asked for this frame

struct EngineConfig {
  std::filesystem::path dataDir;      // empty: the user's default data directory
  std::filesystem::path contentRoot;  // empty: the content folder the build was made with
  std::string bundle = "missions";
  bool echoLog = true;  // debug log lines also go to stderr
  // Whether the files written to the data directory (preferences, save file) are synced to
  // disk before they replace the old ones. A data directory thrown away at exit (a scenario
  // run's own) needs them written whole and renamed into place, but not synced.
  bool syncData = true;
};

// One engine instance, the one object a behaviour reaches. It is a thin owner of three
// parts with one job each:
//   services()  - clock, input, prefs, log, app services, subsystems, singletons
//   lifecycle() - the open scenes and the creation/enable/disable/destroy calls
//   scheduler() - the frame loop, tick lists, tasks, delayed calls, deferred destroys
// plus the asset cache and the scene manager. Everything runs on the calling thread.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that callers without an object at hand (static accessors) use: the most
  // recently constructed one that still exists. Code that has an object uses its engine().
  static Engine* current();

  // ---- services
  Time& time() { return services_.time; }
  Input& input() { return services_.input; }
  DebugLog& log() { return services_.log; }
  PrefStore& prefs() { return services_.prefs; }
  AppServices& app() { return services_.app; }
  Random& random() { return services_.random; }
  AudioSettings& audio() { return services_.audio; }
  SingletonRegistry& singletons() { return services_.singletons; }
  SceneManager& scenes() { return *scenes_; }
  Assets& assets() { return *assets_; }
  const EngineConfig& config() const { return config_; }
  EngineServices& services() { return services_; }
  SceneLifecycle& lifecycle() { return lifecycle_; }
  Scheduler& scheduler() { return scheduler_; }

  // ---- objects
  // A new live object in the active scene (or the given one), with creation and enable
  // calls delivered to whatever is added to it from then on.
  GameObject* createObject(std::string name, Scene* scene = nullptr) { return lifecycle_.createObject(std::move(name), scene); }
  // Destroys an object (with its children) or a component at the end of the frame.
  void destroy(Object* target, float delaySeconds = 0);
  // Keeps a root object (and its children) alive across single scene loads.
  void dontDestroyOnLoad(GameObject* obj) { lifecycle_.dontDestroyOnLoad(obj); }

  // ---- look-ups (live scenes, load order; active objects unless told otherwise)
  // By name, or by path "Root/Child" from a root object.
  GameObject* find(std::string_view nameOrPath, bool includeInactive = false) const;
  GameObject* findWithTag(std::string_view tag, bool includeInactive = false) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag, bool includeInactive = false) const;
  Component* findObjectOfType(const TypeInfo* type, bool includeInactive = false) const;
  std::vector<Component*> findObjectsOfType(const TypeInfo* type, bool includeInactive = false) const;
  // By type: the components of the matching types from the engine's index, in load order
  // (scene, then depth-first through the tree, then the order on the object), so the cost
  // follows the number of matches, not the number of objects (past a few dozen matches it
  // is one walk of the tree, as before, unless most of them are on inactive objects).
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    if constexpr (std::is_same_v<T, Transform>) {
      T* found = nullptr;
      forEachObject(includeInactive, [&](GameObject& go) {
        found = go.getComponent<T>();
        return found == nullptr;
      });
      return found;
    } else {
      std::vector<Component*> found;
      lifecycle_.index().collect<T>(found);
      Component* first = firstInLoadOrder(found, includeInactive);
      return first ? castFound<T>(first) : nullptr;
    }
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    if constexpr (!std::is_same_v<T, Transform>) {  // no transform is among the components listed
      std::vector<Component*> found;
      lifecycle_.index().collect<T>(found);
      inLoadOrder(found, includeInactive);
      out.reserve(found.size());
      for (Component* c : found) out.push_back(castFound<T>(c));
    }
    return out;
  }
  // Puts components in load order and drops those a look-up cannot see (in no live scene,
  // or on an inactive object unless `includeInactive`).
  void inLoadOrder(std::vector<Component*>& found, bool includeInactive) const;
  Component* firstInLoadOrder(const std::vector<Component*>& found, bool includeInactive) const;
  // Visits objects depth-first in load order until the visitor returns false.
  void forEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;

  // ---- scenes
  const std::vector<std::unique_ptr<Scene>>& openScenes() const { return lifecycle_.openScenes(); }
  Scene* activeScene() const { return lifecycle_.activeScene(); }
  Scene* findScene(std::string_view name) const { return lifecycle_.findScene(name); }

  // ---- frame
  void frame() { scheduler_.frame(services_.time.frameStep); }  // one frame of time().frameStep unscaled seconds
  void frame(float unscaledStep) { scheduler_.frame(unscaledStep); }
  void addSubsystem(EngineSubsystem* s) { services_.addSubsystem(s); }
  void removeSubsystem(EngineSubsystem* s) { services_.removeSubsystem(s); }

  // ---- tasks and delayed calls (usually reached through Behaviour)
  TaskHandle startTask(Behaviour& owner, Task task, std::string name = {}) {
    return scheduler_.startTask(owner, std::move(task), std::move(name));
  }
  void stopTask(TaskHandle h) { scheduler_.stopTask(h); }
  void stopTasks(const Behaviour& owner) { scheduler_.stopTasks(owner); }
  void stopTasks(const Behaviour& owner, std::string_view name) { scheduler_.stopTasks(owner, name); }
  bool taskRunning(TaskHandle h) const { return scheduler_.taskRunning(h); }
  size_t runningTaskCount() const { return scheduler_.runningTaskCount(); }
  void invoke(Behaviour& owner, std::string op, float delay, float repeatRate) {
    scheduler_.invoke(owner, std::move(op), delay, repeatRate);
  }
  void cancelInvoke(const Behaviour& owner, std::string_view op) { scheduler_.cancelInvoke(owner, op); }
  bool isInvoking(const Behaviour& owner, std::string_view op) const { return scheduler_.isInvoking(owner, op); }

 private:
  template <class T>
  static T* castFound(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
  }

  EngineConfig config_;
  // Declaration order is construction order: services first, then the parts that use them.
  EngineServices services_;
  Scheduler scheduler_;
  SceneLifecycle lifecycle_;
  std::unique_ptr<Assets, EnginePartDelete> assets_;
  std::unique_ptr<SceneManager, EnginePartDelete> scenes_;
};

}  // namespace vantrel
