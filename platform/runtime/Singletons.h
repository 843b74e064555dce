#pragma once
#include <cstddef>
#include <vector>

#include "platform/object/Object.h"

namespace vantrel {

// Names one singleton slot. Every key gets its own index, process-wide; the stored
// instances live in each engine's registry, so two engines never see each other's managers.
class SingletonKey {
 public:
  SingletonKey();
  size_t index() const { return index_; }

 private:
  size_t index_;
};

// One engine's stored singleton instances, as weak references: a manager that went with
// its scene reads as absent.
class SingletonRegistry {
 public:
  Object* get(const SingletonKey& key) const {
    size_t i = key.index();
    return i < slots_.size() ? slots_[i].get() : nullptr;
  }
  void set(const SingletonKey& key, Object* instance) {
    size_t i = key.index();
    if (i >= slots_.size()) slots_.resize(i + 1);
    slots_[i] = instance;
  }
  void reset(const SingletonKey& key) { set(key, nullptr); }
  void clear() { slots_.clear(); }

 private:
  std::vector<Ref<Object>> slots_;
};

class Component;
class Engine;

// The engine-side calls of the slots in SingletonSlot.h, defined with the engine, so that
// header needs only the engine's name.
SingletonRegistry& singletonsOf(Engine& engine);
Engine* currentEngine();  // Engine::current()
// The first component on an active object of the engine's open scenes (load order,
// depth-first) for which `matches` holds; null when there is none.
Component* findFirstComponent(Engine& engine, bool (*matches)(const Component&));

}  // namespace vantrel
