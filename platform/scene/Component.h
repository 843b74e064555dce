#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/reflect/TypeMacros.h"
#include "platform/scene/Task.h"
#include "platform/object/Object.h"

namespace vantrel {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;

// A part of a scene object. Transform is the only component that is not a Behaviour.
class Component : public Object {
 public:
  using ReflectBase = void;
  static constexpr const char* kTypeName = "Component";
  static void reflect(TypeBuilder<Component>& t);
  const TypeInfo* typeInfo() const override;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;
  template <class T>
  T* getComponent() const;
  virtual bool isBehaviour() const { return false; }

 private:
  friend class GameObject;
  friend class ComponentIndex;
  GameObject* gameObject_ = nullptr;
  int indexBucket_ = -1, indexSlot_ = -1;  // place in the engine's ComponentIndex
};

// A component with an enabled flag that receives the engine's lifecycle calls while it
// is enabled and its object is active in the hierarchy.
class Behaviour : public Component {
  VANTREL_TYPE(Behaviour, Component)
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const { return live_; }
  bool isBehaviour() const override { return true; }

  // Lifecycle: creation, enable, before the first frame, per frame, per physics step,
  // after the frame ticks, disable, destroy.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Physics notifications, delivered to the behaviours of the collider's object and of
  // its rigid body's object.
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}

  bool started() const { return started_; }

  // Starts a resumable task owned by this behaviour; its first step runs before this
  // returns. It stops when this object is deactivated or destroyed (not when only this
  // behaviour is disabled). Refused, with a log line, while the object is inactive.
  TaskHandle startTask(Task task);
  // The same, under a name that stopTasks(name) finds.
  TaskHandle startTask(std::string name, Task task);
  void stopTask(TaskHandle h);
  void stopAllTasks();
  void stopTasks(std::string_view name);  // every running task of this behaviour with that name
  // Calls operation `op` (by reflected name) after `delay` seconds of scaled time, and
  // then every `repeatRate` seconds when that is positive.
  void invoke(std::string op, float delay);
  void invokeRepeating(std::string op, float delay, float repeatRate);
  void cancelInvoke(std::string_view op = {});
  bool isInvoking(std::string_view op = {}) const;

 private:
  friend class SceneLifecycle;
  friend class Scheduler;
  template <class T>
  friend void markCallbacks(Behaviour& b);
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // enable call delivered, disable not yet
  bool pendingStart_ = false;
  bool tickUpdate_ = false, tickFixed_ = false, tickLate_ = false;
  int updateSlot_ = -1, fixedSlot_ = -1, lateSlot_ = -1;
};

// Records which per-frame callbacks T overrides, so the engine lists the behaviour only
// where it has work to do.
template <class T>
void markCallbacks(Behaviour& b) {
  b.tickUpdate_ = !std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
  b.tickFixed_ = !std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>;
  b.tickLate_ = !std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>;
}

}  // namespace vantrel
