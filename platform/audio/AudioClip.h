#pragma once
#include "platform/assets/Asset.h"

namespace vantrel {

// A sound known by name. Headless runs keep its length, which decides how long a
// source playing it reports that it plays.
class AudioClip final : public Asset {
  VANTREL_TYPE(AudioClip, Asset)
 public:
  float length = 1;  // seconds
};

}  // namespace vantrel
