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

namespace {

// The object a call goes to (its target, or the target's first component of the named
// type), resolving and keeping the type on the way; null when there is none.
Object* receiverOf(const PersistentCall& call) {
  GameObject* target = call.target.get();
  if (!target) return nullptr;
  PersistentCall::Bound& b = call.bound;
  if (!b.type) b.type = call.component == "GameObject" ? typeOf<GameObject>() : TypeRegistry::global().find(call.component);
  if (!b.type) return nullptr;
  if (b.type == typeOf<GameObject>()) return target;
  return target->getComponent(b.type);
}

// The overload a call runs on `receiver`, found by name on the receiver's type and its
// bases (as callOperation finds it) unless the kept one belongs to that type.
bool bindOperation(const PersistentCall& call, Object& receiver) {
  PersistentCall::Bound& b = call.bound;
  const TypeInfo* type = receiver.typeInfo();
  if (b.overload && b.receiver == type) return true;
  for (const TypeInfo* t = type; t; t = t->base)
    for (auto& info : t->operations) {
      if (info.name != call.operation) continue;
      const Overload* o = info.pick(call.argument);
      if (!o) return false;
      b.receiver = type;
      b.declaring = t;
      b.overload = o;
      return true;
    }
  return false;
}

}  // namespace

bool runPersistentCall(const PersistentCall& call) {
  Object* receiver = receiverOf(call);
  if (!receiver || !bindOperation(call, *receiver)) return false;
  const PersistentCall::Bound& b = call.bound;
  void* self = fieldOwnerPointer(*receiver, *b.declaring);
  if (!self) return false;
  b.overload->call(self, call.argument);
  return true;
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
  // The bindings are made on the event's own calls, so later invokes find them; then the
  // calls are copied, so that a call may change this event without disturbing the dispatch.
  for (auto& c : calls)
    if (Object* receiver = receiverOf(c)) bindOperation(c, *receiver);
  std::vector<PersistentCall> persistent = calls;
  for (auto& c : persistent) runPersistentCall(c);
  auto listeners = listeners_;
  for (auto& [id, fn] : listeners)
    if (fn) fn();
  if (--depth_.n == 0) depth_.warned = false;
}

}  // namespace vantrel
