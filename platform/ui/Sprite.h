#pragma once
#include "platform/assets/Asset.h"

namespace vantrel {

// A picture that images show, known by name (headless runs keep only the name).
class Sprite final : public Asset {
  VANTREL_TYPE(Sprite, Asset)
};

}  // namespace vantrel
