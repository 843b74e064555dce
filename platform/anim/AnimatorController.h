#pragma once
#include "platform/assets/Asset.h"

namespace vantrel {

// A state machine that animators run, known by name (headless runs keep only the name).
class AnimatorController final : public Asset {
  VANTREL_TYPE(AnimatorController, Asset)
};

}  // namespace vantrel
