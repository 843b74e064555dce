/*
 * Hands out process-wide slot numbers for singleton keys and connects the slot templates to an
 * engine's registry and objects.
 */
#include "platform/runtime/Singletons.h"

#include <atomic>

#include "platform/runtime/Engine.h"

namespace vantrel {

namespace {
size_t nextSingletonIndex() {
  static std::atomic<size_t> next{0};
  // The counter is atomic, so keys constructed on different threads still get distinct indexes.
  return next++;
}
}  // namespace

SingletonKey::SingletonKey() : index_(nextSingletonIndex()) {}

SingletonRegistry& singletonsOf(Engine& engine) { return engine.singletons(); }
Engine* currentEngine() { return Engine::current(); }

Component* findFirstComponent(Engine& engine, bool (*matches)(const Component&)) {
  Component* found = nullptr;
  engine.forEachObject(false, [&](GameObject& go) {
    for (auto& c : go.components())
      if (matches(*c)) {
        found = c.get();
        return false;
      }
    return true;
  });
  return found;
}

}  // namespace vantrel
