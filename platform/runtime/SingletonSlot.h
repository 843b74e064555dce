#pragma once
#include <type_traits>

#include "platform/runtime/Singletons.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Engine;

// The stored instance of a manager class, kept per engine: the slot object itself is only
// a key, the instance lives in the engine's singleton registry, so two engines in one
// process never see each other's managers. It holds a weak reference, so a manager that
// went with its scene reads as absent; `find()` then searches the engine's loaded scenes
// for the first active instance and stores it.
//
// The forms without an engine use Engine::current() (static accessors called from outside
// any object); code inside a behaviour passes its engine().
//
// A slot may share its storage with an interface slot (ServiceSlot below) through a
// SingletonKey declared in a lower module: the lower module then reaches the same instance
// through the interface, with the compiler checking the dependency.
template <class T>
class SingletonSlot {
 public:
  SingletonSlot() : key_(&ownKey_) {}
  explicit SingletonSlot(const SingletonKey& shared) : key_(&shared) {}
  SingletonSlot(const SingletonSlot&) = delete;
  SingletonSlot& operator=(const SingletonSlot&) = delete;

  T* get(Engine& engine) const { return static_cast<T*>(singletonsOf(engine).get(*key_)); }
  T* get() const {
    Engine* e = currentEngine();
    return e ? get(*e) : nullptr;
  }
  // Stores `self` in its engine unless an instance is already stored; true when it was stored.
  bool claim(T* self) {
    static_assert(std::is_base_of_v<Component, T>, "a singleton slot holds a component");
    if (!self) return false;
    SingletonRegistry& stored = singletonsOf(self->engine());
    if (stored.get(*key_)) return false;
    stored.set(*key_, self);
    return true;
  }
  T* find(Engine& engine) {
    if (T* stored = get(engine)) return stored;
    T* found = static_cast<T*>(findFirstComponent(engine, &is<T>));
    if (found) singletonsOf(engine).set(*key_, found);
    return found;
  }
  T* find() {
    Engine* e = currentEngine();
    return e ? find(*e) : nullptr;
  }
  void reset(Engine& engine) { singletonsOf(engine).reset(*key_); }
  void reset() {
    if (Engine* e = currentEngine()) reset(*e);
  }

 private:
  template <class U>
  static bool is(const Component& c) {
    return dynamic_cast<const U*>(&c) != nullptr;
  }
  SingletonKey ownKey_;
  const SingletonKey* key_;
};

// The same stored instance seen through an interface `I` that the stored class implements.
// Declared by the lower module next to `I`; the higher module's manager class names the
// key in its SingletonSlot.
template <class I>
class ServiceSlot {
 public:
  const SingletonKey& key() const { return key_; }
  I* get(Engine& engine) const { return dynamic_cast<I*>(singletonsOf(engine).get(key_)); }
  // The stored instance; else the first active component implementing `I`, then stored.
  I* find(Engine& engine) {
    if (I* stored = get(engine)) return stored;
    Component* found =
        findFirstComponent(engine, [](const Component& c) { return dynamic_cast<const I*>(&c) != nullptr; });
    if (!found) return nullptr;
    singletonsOf(engine).set(key_, found);
    return dynamic_cast<I*>(found);
  }

 private:
  SingletonKey key_;
};

}  // namespace vantrel
