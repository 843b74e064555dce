#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/Value.h"
#include "platform/object/Object.h"

namespace vantrel {

class GameObject;
class TypeInfo;
struct OperationInfo;
struct Overload;

// A call set up in a scene: an operation of a component type on a target object, with
// one fixed argument (or none). Component type "GameObject" addresses the object itself.
struct PersistentCall {
  Ref<GameObject> target;
  std::string component;
  std::string operation;
  Value argument;

  // What an invoke resolves from the names above, kept for the next ones: the component
  // type, and the operation's overload with the type declaring it, for the receiver type it
  // was found on. A receiver of another type resolves again by name, as does a type name
  // that was unknown. The names and the argument are not changed once a call has run.
  struct Bound {
    const TypeInfo* type = nullptr;       // the named type (GameObject's: the object itself)
    const TypeInfo* receiver = nullptr;   // the receiver's type `overload` belongs to
    const TypeInfo* declaring = nullptr;  // the type declaring the operation
    const Overload* overload = nullptr;
  };
  mutable Bound bound{};  // (with an initializer, so brace lists of the four names above stay complete)
};

// An ordered list of persistent calls plus listeners added at run time. Invoking it runs
// the persistent calls in order, then the listeners; a call whose target is gone, or
// lacks the component or operation, is skipped silently.
//
// An event may run again from inside its own calls (a button whose click clicks itself, a
// signal that restarts its own director), but only kMaxReentry deep: the invocation past
// that is skipped with one warning, so such a loop ends instead of exhausting the stack.
class SceneEvent {
 public:
  static constexpr int kMaxReentry = 4;

  std::vector<PersistentCall> calls;

  int addListener(std::function<void()> fn);
  void removeListener(int id);
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  bool empty() const { return calls.empty() && listeners_.empty(); }
  void invoke() const;
  void Invoke() const { invoke(); }

 private:
  // How many invocations of this event are running; a copy of the event starts at none.
  struct Depth {
    int n = 0;
    bool warned = false;  // the skip of this loop was logged
    Depth() = default;
    Depth(const Depth&) {}
    Depth& operator=(const Depth&) { return *this; }
  };
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextId_ = 1;
  mutable Depth depth_;
};

// Runs one persistent call now. Returns false when it was skipped.
bool runPersistentCall(const PersistentCall& call);

// The one call binder, shared by the scene loader and the scenario runner: finds the
// operation a call names on its component type ("GameObject": the object itself), so the
// caller can read the argument for it and check it with `fits`. Each caller words its own
// errors from the result.
enum class BindResult { Bound, UnknownType, UnknownOperation, WrongArgument };
struct CallBinding {
  BindResult result = BindResult::UnknownType;
  const OperationInfo* operation = nullptr;
  explicit operator bool() const { return result == BindResult::Bound; }
  // Whether an overload of the bound operation takes `arg`.
  bool fits(const Value& arg) const;
};
CallBinding bindCall(std::string_view component, std::string_view operation);

}  // namespace vantrel
