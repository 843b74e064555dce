#pragma once
#include "platform/assets/Asset.h"

namespace vantrel {

// A picture drawn by the immediate-mode pass, known by name (headless runs keep the name).
class Texture final : public Asset {
  VANTREL_TYPE(Texture, Asset)
};

}  // namespace vantrel
