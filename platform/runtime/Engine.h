#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/AppServices.h"
#include "platform/app/DebugLog.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/prefs/PrefStore.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/runtime/Task.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace vantrel {

class Assets;
class SceneManager;
class Behaviour;

struct EngineConfig {
  std::filesystem::path dataDir;      // empty: the user's default data directory
  std::filesystem::path contentRoot;  // empty: the content folder the build was made with
  std::string bundle = "missions";
  bool echoLog = true;  // debug log lines also go to stderr
};

// A part of the engine that joins the frame: physics, navigation, audio, drawing.
class EngineSubsystem {
 public:
  virtual ~EngineSubsystem() = default;
  virtual void beforeFixedStep(float) {}  // before the fixed ticks of a physics step
  virtual void fixedStep(float) {}        // the simulation itself, then its notifications
  virtual void afterUpdate() {}           // after the frame ticks
  virtual void draw() {}
  virtual void objectDestroyed(GameObject&) {}
};

// One engine instance: the open scenes, the clock, the frame loop and the services
// that behaviours reach through it. Everything runs on the calling thread.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that behaviours without an object at hand (static accessors) use: the
  // most recently constructed one that still exists.
  static Engine* current();

  Time& time() { return time_; }
  Input& input() { return input_; }
  DebugLog& log() { return log_; }
  PrefStore& prefs() { return prefs_; }
  AppServices& app() { return app_; }
  Random& random() { return random_; }
  SceneManager& scenes() { return *scenes_; }
  Assets& assets() { return *assets_; }
  const EngineConfig& config() const { return config_; }
  float& listenerVolume() { return listenerVolume_; }

  // ---- objects
  // A new live object in the active scene (or the given one), with creation and enable
  // calls delivered to whatever is added to it from then on.
  GameObject* createObject(std::string name, Scene* scene = nullptr);
  // Destroys an object (with its children) or a component at the end of the frame.
  void destroy(Object* target, float delaySeconds = 0);
  // Keeps a root object (and its children) alive across single scene loads.
  void dontDestroyOnLoad(GameObject* obj);

  // ---- look-ups (live scenes, load order; active objects unless told otherwise)
  // By name, or by path "Root/Child" from a root object.
  GameObject* find(std::string_view nameOrPath, bool includeInactive = false) const;
  GameObject* findWithTag(std::string_view tag, bool includeInactive = false) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag, bool includeInactive = false) const;
  Component* findObjectOfType(const TypeInfo* type, bool includeInactive = false) const;
  std::vector<Component*> findObjectsOfType(const TypeInfo* type, bool includeInactive = false) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    forEachObject(includeInactive, [&](GameObject& go) {
      if (auto* c = go.getComponent<T>()) {
        if (includeInactive || isUsableComponent(c)) { found = c; return false; }
      }
      return true;
    });
    return found;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    forEachObject(includeInactive, [&](GameObject& go) {
      for (T* c : go.getComponents<T>())
        if (includeInactive || isUsableComponent(c)) out.push_back(c);
      return true;
    });
    return out;
  }
  // Visits objects depth-first in load order until the visitor returns false.
  void forEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;

  // ---- scenes
  const std::vector<std::unique_ptr<Scene>>& openScenes() const { return scenes_list_; }
  Scene* activeScene() const { return activeScene_; }
  Scene* findScene(std::string_view name) const;

  // ---- frame
  void frame();  // one frame of time().frameStep unscaled seconds
  void frame(float unscaledStep);
  void addSubsystem(EngineSubsystem* s);
  void removeSubsystem(EngineSubsystem* s);
  // Owns the physics world, which Physics::of() creates on first use.
  std::unique_ptr<EngineSubsystem>& physicsSlot() { return physics_; }
  // Owns the sound output once a run with a window opens it (AudioOutput::open).
  std::unique_ptr<EngineSubsystem>& audioSlot() { return audio_; }

  // ---- tasks and delayed calls (usually reached through Behaviour)
  TaskHandle startTask(Behaviour& owner, Task task);
  void stopTask(TaskHandle h);
  void stopTasks(const Behaviour& owner);
  bool taskRunning(TaskHandle h) const;
  size_t runningTaskCount() const;
  void invoke(Behaviour& owner, std::string op, float delay, float repeatRate);
  void cancelInvoke(const Behaviour& owner, std::string_view op);
  bool isInvoking(const Behaviour& owner, std::string_view op) const;

  // ---- used by the scene loader and the scene manager
  Scene* addScene(std::unique_ptr<Scene> scene);  // opens a loaded scene and runs its lifecycle
  // Moves the objects of a loaded scene into the active scene (under `parent`, keeping
  // their world pose) and runs their lifecycle: how prefab instances come alive.
  void adoptScene(std::unique_ptr<Scene> staging, Transform* parent);
  void setActiveScene(Scene* s) { activeScene_ = s; }
  void closeScene(Scene* s);                       // destroys its objects now
  Scene* survivorScene();
  bool isSurvivorScene(const Scene* s) const { return s && s == survivors_; }
  GameObject* createObjectIn(Scene& scene, std::string name);  // no lifecycle (loading)
  void activateObjects(const std::vector<GameObject*>& objs);  // creation + enable calls
  void runLifecycleAttach(Component& c);                        // a component added at run time
  void behaviourEnabledChanged(Behaviour& b);
  void objectActiveChanged(GameObject& go, bool wasActiveInHierarchy);
  void reparented(GameObject& go, Scene* newScene, bool wasActiveInHierarchy);
  bool isUsableComponent(const Component* c) const;

 private:
  struct TaskRecord;
  struct InvokeRecord;
  struct DestroyRecord {
    Ref<Object> target;
    double at;
  };

  void wake(Behaviour& b);
  void enable(Behaviour& b);
  void disable(Behaviour& b);
  void runPendingStarts();
  void runTasks();
  void runInvokes();
  void resumeTask(size_t index);
  void processDestroys();
  // Lifecycle calls for the tree, then (with release) its objects are freed at once.
  void destroyNow(GameObject& go, bool release = true);
  void destroyComponentNow(Component& c);
  void listAdd(std::vector<Behaviour*>& list, int Behaviour::*slot, Behaviour& b);
  void listRemove(std::vector<Behaviour*>& list, int Behaviour::*slot, bool& holes, Behaviour& b);
  void compact(std::vector<Behaviour*>& list, int Behaviour::*slot, bool& holes);
  void collectSubtree(GameObject& go, std::vector<GameObject*>& out) const;
  void moveSubtree(GameObject& go, Scene& from, Scene& to);

  EngineConfig config_;
  Engine* previous_ = nullptr;
  DebugLog log_;
  Time time_;
  Input input_;
  PrefStore prefs_;
  AppServices app_;
  Random random_;
  float listenerVolume_ = 1;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<Scene>> scenes_list_;
  Scene* activeScene_ = nullptr;
  Scene* survivors_ = nullptr;
  std::vector<EngineSubsystem*> subsystems_;

  std::vector<Behaviour*> updateList_, fixedList_, lateList_;
  bool updateHoles_ = false, fixedHoles_ = false, lateHoles_ = false;
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::vector<std::unique_ptr<TaskRecord>> tasks_;
  std::vector<std::unique_ptr<InvokeRecord>> invokes_;
  uint64_t nextTaskId_ = 1;
  std::vector<DestroyRecord> destroys_;
  double fixedAccumulator_ = 0;
  std::unique_ptr<EngineSubsystem> physics_;  // freed after ~Engine has closed the scenes
  std::unique_ptr<EngineSubsystem> audio_;    // likewise; freed before the physics world
};

}  // namespace vantrel
