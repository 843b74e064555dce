#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// A checkpoint's trigger volume: whatever enters it hides the checkpoint and advances the
// stored "NextTarget" by one (two vehicles, or two checkpoints passed in one frame, advance
// it by two).
class NextPosition : public Behaviour {
  VANTREL_TYPE(NextPosition, Behaviour)
 public:
  void onTriggerEnter(Collider& other) override;
};

}  // namespace vantrel
