#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/reflect/Value.h"
#include "platform/scene/Object.h"

namespace vantrel {

class GameObject;

// A call set up in a scene: an operation of a component type on a target object, with
// one fixed argument (or none). Component type "GameObject" addresses the object itself.
struct PersistentCall {
  Ref<GameObject> target;
  std::string component;
  std::string operation;
  Value argument;
};

// An ordered list of persistent calls plus listeners added at run time. Invoking it runs
// the persistent calls in order, then the listeners; a call whose target is gone, or
// lacks the component or operation, is skipped silently.
class SceneEvent {
 public:
  std::vector<PersistentCall> calls;

  int addListener(std::function<void()> fn);
  void removeListener(int id);
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  bool empty() const { return calls.empty() && listeners_.empty(); }
  void invoke() const;
  void Invoke() const { invoke(); }

 private:
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextId_ = 1;
};

// Runs one persistent call now. Returns false when it was skipped.
bool runPersistentCall(const PersistentCall& call);

}  // namespace vantrel
