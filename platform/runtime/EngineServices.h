#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/services/AppServices.h"
#include "platform/services/DebugLog.h"
#include "platform/services/Input.h"
#include "platform/math/Random.h"
#include "platform/prefs/PrefStore.h"
#include "platform/runtime/Singletons.h"
#include "platform/runtime/Time.h"

namespace vantrel {

class GameObject;

// A part of the engine that joins the frame: physics, navigation, audio, drawing.
class EngineSubsystem {
 public:
  virtual ~EngineSubsystem() = default;
  virtual void beforeFixedStep(float) {}  // before the fixed ticks of a physics step
  virtual void fixedStep(float) {}        // the simulation itself, then its notifications
  virtual void afterUpdate() {}           // after the frame ticks
  virtual void draw() {}
  virtual void objectDestroyed(GameObject&) {}
};

// What the audio listener of the open scenes hears.
struct AudioSettings {
  float listenerVolume = 1;  // 0 mutes every source
};

// The services one engine owns: clock, input, preferences, debug log, app services,
// random numbers, audio settings, the per-engine singleton slots, the subsystems that
// join the frame, and the subsystems the engine owns by type (physics, created on use).
class EngineServices {
 public:
  explicit EngineServices(bool echoLog) : prefs(&log), app(&log) { log.setEcho(echoLog); }
  ~EngineServices() { releaseOwned(); }
  EngineServices(const EngineServices&) = delete;
  EngineServices& operator=(const EngineServices&) = delete;

  DebugLog log;
  Time time;
  Input input;
  PrefStore prefs;
  AppServices app;
  Random random;
  AudioSettings audio;
  SingletonRegistry singletons;

  // ---- subsystems that join the frame, in the order they were added
  const std::vector<EngineSubsystem*>& subsystems() const { return subsystems_; }
  void addSubsystem(EngineSubsystem* s) { subsystems_.push_back(s); }
  void removeSubsystem(EngineSubsystem* s) { std::erase(subsystems_, s); }

  // ---- subsystems owned by type: at most one of each T
  template <class T>
  T* owned() const {
    for (auto& [key, s] : owned_)
      if (key == &TypeKey<T>::id) return static_cast<T*>(s.get());
    return nullptr;
  }
  template <class T>
  T& own(std::unique_ptr<T> s) {
    T& ref = *s;
    owned_.emplace_back(&TypeKey<T>::id, std::move(s));
    return ref;
  }
  // Frees the owned subsystem of type T, if there is one.
  template <class T>
  void release() {
    for (auto it = owned_.begin(); it != owned_.end(); ++it)
      if (it->first == &TypeKey<T>::id) {
        std::unique_ptr<EngineSubsystem> gone = std::move(it->second);
        owned_.erase(it);
        return;  // `gone` is freed here, after it left the list
      }
  }
  // Frees the owned subsystems, newest first (the engine does it once its scenes are closed).
  void releaseOwned() {
    while (!owned_.empty()) {
      std::unique_ptr<EngineSubsystem> last = std::move(owned_.back().second);
      owned_.pop_back();
      last.reset();  // may remove itself from the frame's subsystems
    }
  }

 private:
  template <class T>
  struct TypeKey {
    static inline const char id = 0;
  };
  std::vector<EngineSubsystem*> subsystems_;
  std::vector<std::pair<const void*, std::unique_ptr<EngineSubsystem>>> owned_;
};

}  // namespace vantrel
