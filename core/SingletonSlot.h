#pragma once
#include "platform/runtime/Engine.h"
#include "platform/scene/Object.h"

namespace vantrel {

// The stored instance of a manager class. It holds a weak reference, so a manager that went
// with its scene reads as absent; `find()` then searches the current engine's loaded scenes
// for the first active instance and stores it.
template <class T>
class SingletonSlot {
 public:
  T* get() const { return stored_.get(); }
  // Stores `self` unless an instance is already stored; true when it was stored.
  bool claim(T* self) {
    if (stored_) return false;
    stored_ = self;
    return true;
  }
  T* find() {
    if (!stored_)
      if (Engine* e = Engine::current()) stored_ = e->findObjectOfType<T>();
    return stored_.get();
  }
  void reset() { stored_.reset(); }

 private:
  Ref<T> stored_;
};

}  // namespace vantrel
