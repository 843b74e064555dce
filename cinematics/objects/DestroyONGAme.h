#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// Marks an object that exists only while a scene is edited: it removes itself when created.
class DestroyONGAme : public Behaviour {
  VANTREL_TYPE(DestroyONGAme, Behaviour)
 public:
  void awake() override;
};

}  // namespace vantrel
