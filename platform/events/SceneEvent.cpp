#include "platform/events/SceneEvent.h"

#include <algorithm>

#include "platform/reflect/Invoke.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

int SceneEvent::addListener(std::function<void()> fn) {
  int id = nextId_++;
  listeners_.emplace_back(id, std::move(fn));
  return id;
}

void SceneEvent::removeListener(int id) {
  std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

bool runPersistentCall(const PersistentCall& call) {
  GameObject* target = call.target.get();
  if (!target) return false;
  Object* receiver = target;
  if (call.component != "GameObject") {
    const TypeInfo* type = TypeRegistry::global().find(call.component);
    receiver = type ? target->getComponent(type) : nullptr;
    if (!receiver) return false;
  }
  return callOperation(*receiver, call.operation, call.argument) == CallResult::Done;
}

CallBinding bindCall(std::string_view component, std::string_view operation) {
  CallBinding b;
  const TypeInfo* type = component == "GameObject" ? typeOf<GameObject>() : TypeRegistry::global().find(component);
  if (!type) return b;
  b.operation = type->operation(operation);
  b.result = b.operation ? BindResult::Bound : BindResult::UnknownOperation;
  return b;
}

bool CallBinding::fits(const Value& arg) const { return operation && operation->pick(arg) != nullptr; }

void SceneEvent::invoke() const {
  if (depth_.n >= kMaxReentry) {
    // One line for the whole loop, logged through the engine of a call's target (an event of
    // listeners only has none to name).
    if (!depth_.warned) {
      depth_.warned = true;
      for (auto& c : calls)
        if (GameObject* target = c.target.get()) {
          target->engine().log().warning("An event calls itself (" + target->name() + " " + c.component + "." +
                                         c.operation + ") more than " + std::to_string(kMaxReentry) +
                                         " deep: the nested call is skipped");
          break;
        }
    }
    return;
  }
  ++depth_.n;
  // Copies, so that a call may change this event without disturbing the running dispatch.
  std::vector<PersistentCall> persistent = calls;
  for (auto& c : persistent) runPersistentCall(c);
  auto listeners = listeners_;
  for (auto& [id, fn] : listeners)
    if (fn) fn();
  if (--depth_.n == 0) depth_.warned = false;
}

}  // namespace vantrel
