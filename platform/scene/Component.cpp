/*
 * Passes a component's calls on to what owns it: transform, engine and name come through the game
 * object, and tasks and timed calls go to the engine with this behaviour as their owner. The owner
 * pointer is used unchecked, so these calls work only once a GameObject has set it, not in a
 * component's constructor.
 */
#include "platform/scene/Component.h"

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

const TypeInfo* Component::typeInfo() const { return typeOf<Component>(); }
void Component::reflect(TypeBuilder<Component>&) {}

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
const std::string& Component::name() const { return gameObject_->name(); }

VANTREL_DEFINE_TYPE(Behaviour)

void Behaviour::reflect(TypeBuilder<Behaviour>& t) {
  t.property<bool>("enabled", [](const Behaviour& b) { return b.enabled(); },
                   [](Behaviour& b, bool v) { b.setEnabled(v); });
}

void Behaviour::setEnabled(bool on) {
  // Setting the value it already has ends here, so the lifecycle hears of real changes only, and
  // finds the new value already stored.
  if (enabled_ == on) return;
  enabled_ = on;
  engine().lifecycle().behaviourEnabledChanged(*this);
}

TaskHandle Behaviour::startTask(Task task) { return engine().startTask(*this, std::move(task)); }
void Behaviour::stopTask(TaskHandle h) { engine().stopTask(h); }
void Behaviour::stopAllTasks() { engine().stopTasks(*this); }
TaskHandle Behaviour::startTask(std::string name, Task task) {
  return engine().startTask(*this, std::move(task), std::move(name));
}
void Behaviour::stopTasks(std::string_view name) { engine().stopTasks(*this, name); }
// A rate of -1 makes this a single call, since only a positive rate repeats.
void Behaviour::invoke(std::string op, float delay) { engine().invoke(*this, std::move(op), delay, -1); }
void Behaviour::invokeRepeating(std::string op, float delay, float repeatRate) {
  engine().invoke(*this, std::move(op), delay, repeatRate);
}
void Behaviour::cancelInvoke(std::string_view op) { engine().cancelInvoke(*this, op); }
bool Behaviour::isInvoking(std::string_view op) const { return engine().isInvoking(*this, op); }

}  // namespace vantrel
