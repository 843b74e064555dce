/*
 * Runs the scene's shared callback lists: the init list from start, the tick list from update and
 * the fixed-tick list from fixedUpdate. The other methods are small services on the engine, Player
 * and Controller; the control and position calls do nothing while the reference they need is null.
 */
#include "core/GameManager.h"

#include "core/ControllerInputManager.h"
#include "core/QorMethods.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(GameManager)

void GameManager::reflect(TypeBuilder<GameManager>& t) {
  t.readOnly<GameManager*>("_Instance", [](const GameManager& self) { return _Instance.get(self.engine()); });
  t.readOnly<int>("m_InitAllBehavior", [](const GameManager& g) { return static_cast<int>(g.m_InitAllBehavior.size()); });
  t.readOnly<int>("m_TickUpdate", [](const GameManager& g) { return static_cast<int>(g.m_TickUpdate.size()); });
  t.readOnly<int>("m_FixedTickUpdate",
                  [](const GameManager& g) { return static_cast<int>(g.m_FixedTickUpdate.size()); });
  t.field("Player", &GameManager::Player);
  t.privateField("Controller", &GameManager::Controller);
  t.op("InitAllBehavior", &GameManager::InitAllBehavior);
  t.op("SetControlls", &GameManager::SetControlls);
  t.op("SetPlayerPosition", &GameManager::SetPlayerPosition);
  t.op("TimeScale", &GameManager::TimeScale);
  t.op("GoogleAnalytic", &GameManager::GoogleAnalytic);
}

void GameManager::awake() { _Instance.claim(this); }

// Left to start so that managers adding their init callback in awake, as manager::awake does, can
// join the list first.
void GameManager::start() { InitAllBehavior(); }

void GameManager::update() {
  if (!m_TickUpdate.empty()) m_TickUpdate.dispatch();
}

void GameManager::fixedUpdate() {
  if (!m_FixedTickUpdate.empty()) m_FixedTickUpdate.dispatch();
}

void GameManager::InitAllBehavior() {
  engine().time().targetFrameRate = 60;
  // Resolved before the dispatch, so init callbacks can already use SetControlls. This replaces
  // any earlier reference, with null when there is no Player.
  Controller = Player ? Player->gameObject().getComponent<ControllerInputManager>() : nullptr;
  m_InitAllBehavior.dispatch();
}

void GameManager::SetControlls(bool value) {
  if (Controller) Controller->CanControl = value;
}

void GameManager::SetPlayerPosition(Transform* t) {
  if (Player && t) QorMethods::Align(&Player->transform(), t);
}

void GameManager::TimeScale(float time) { engine().time().timeScale = time; }

// The string goes only to the engine log.
void GameManager::GoogleAnalytic(std::string str) { engine().log().log(str); }

}  // namespace vantrel
