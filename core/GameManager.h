#pragma once
#include <string>

#include "core/CallbackList.h"
#include "platform/runtime/SingletonSlot.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"

namespace vantrel {

class ControllerInputManager;

// The central behaviour of a gameplay scene: owns the init, tick and fixed-tick lists,
// holds the player and the player's input relay, and offers the small services that scene
// events call (control on/off, placing the player, time scale, analytics).
class GameManager : public Behaviour {
  VANTREL_TYPE(GameManager, Behaviour)
 public:
  static inline SingletonSlot<GameManager> _Instance;
  // The stored game manager, or the first active one in the loaded scenes (then stored).
  static GameManager* Instance() { return _Instance.find(); }
  static GameManager* Instance(Engine& engine) { return _Instance.find(engine); }

  CallbackList m_InitAllBehavior;
  CallbackList m_TickUpdate;
  CallbackList m_FixedTickUpdate;
  Ref<Animator> Player;
  Ref<ControllerInputManager> Controller;

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;

  void InitAllBehavior();
  void SetControlls(bool value);
  void SetPlayerPosition(Transform* t);
  void TimeScale(float time);
  void GoogleAnalytic(std::string str);
};

}  // namespace vantrel
