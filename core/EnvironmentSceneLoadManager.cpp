/*
 * Loads scenes on top of the open ones, then hands over to the activity manager. awake claims the
 * singleton slot and calls Init, which starts the loading task for "Controller"; LoadScene starts
 * the same task for a name from the caller, so it too ends with NextActivity.
 */
#include "core/EnvironmentSceneLoadManager.h"

#include "core/ActivityManager.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(EnvironmentSceneLoadManager)

void EnvironmentSceneLoadManager::reflect(TypeBuilder<EnvironmentSceneLoadManager>& t) {
  t.readOnly<EnvironmentSceneLoadManager*>("_Instance", [](const EnvironmentSceneLoadManager& self) { return _Instance.get(self.engine()); });
  t.field("Env", &EnvironmentSceneLoadManager::Env);
  t.privateField("m_UIManager", &EnvironmentSceneLoadManager::m_UIManager);
  // The additive load, seen by name as its progress (-1 before it starts).
  t.readOnly<float>("operation", [](const EnvironmentSceneLoadManager& e) {
    return e.operation ? e.operation->progress() : -1.0f;
  });
  t.op("Init", &EnvironmentSceneLoadManager::Init);
  t.op("LoadScene", &EnvironmentSceneLoadManager::LoadScene);
}

void EnvironmentSceneLoadManager::awake() {
  _Instance.claim(this);
  Init();
}

void EnvironmentSceneLoadManager::Init() {
  m_UIManager = UIManager::Instance(engine());
  if (Env) Env->setActive(true);
  startTask(LoadingScene("Controller"));
}

void EnvironmentSceneLoadManager::LoadScene(std::string str) { startTask(LoadingScene(std::move(str))); }

Task EnvironmentSceneLoadManager::LoadingScene(std::string scene) {
  // The waitSeconds below counts game time, so a scale left at 0 would keep this task from ever
  // finishing.
  engine().time().timeScale = 1;
  operation = engine().scenes().loadSceneAsync(scene, LoadMode::Additive);
  while (!operation->isDone()) co_await nextFrame();
  while (!GameManager::Instance(engine())) co_await nextFrame();
  co_await waitSeconds(0.5f);
  // Looked up only after the waits, so that a manager arriving with the added scene is found;
  // without one the task just ends.
  if (ActivityManager* am = ActivityManager::Instance(engine())) am->NextActivity();
}

}  // namespace vantrel
