#pragma once
#include <memory>
#include <string>

#include "platform/runtime/SingletonSlot.h"
#include "platform/scene/Task.h"
#include "platform/scene/Component.h"

namespace vantrel {

class AsyncLoad;
class UIManager;

// Sits in a gameplay scene: on creation it shows the environment and adds the scene
// "Controller"; once a game manager exists (and half a second of game time later) it tells
// the activity manager to select the activity of the stored level.
class EnvironmentSceneLoadManager : public Behaviour {
  VANTREL_TYPE(EnvironmentSceneLoadManager, Behaviour)
 public:
  static inline SingletonSlot<EnvironmentSceneLoadManager> _Instance;
  // The stored loader, or the first active one in the loaded scenes (then stored).
  static EnvironmentSceneLoadManager* Instance() { return _Instance.find(); }
  static EnvironmentSceneLoadManager* Instance(Engine& engine) { return _Instance.find(engine); }

  Ref<GameObject> Env;

  void awake() override;
  void Init();
  void LoadScene(std::string str);

 private:
  Task LoadingScene(std::string scene);
  Ref<UIManager> m_UIManager;
  std::shared_ptr<AsyncLoad> operation;
};

}  // namespace vantrel
