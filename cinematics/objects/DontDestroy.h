#pragma once
#include "platform/runtime/SingletonSlot.h"
#include "platform/scene/Component.h"

namespace vantrel {

// Keeps the first object carrying it alive across scene loads; a later copy (loaded with
// another scene) removes itself.
class DontDestroy : public Behaviour {
  VANTREL_TYPE(DontDestroy, Behaviour)
 public:
  static inline SingletonSlot<DontDestroy> instance;

  void awake() override;
  void start() override;
};

}  // namespace vantrel
