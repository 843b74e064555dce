// libFuzzer target: any bytes as an animator-controller file. A bad file is refused with one
// reason and leaves the controller as it was; a good one reads the same way twice.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/anim/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  fuzz::engine();  // state behaviours are looked up among the registered types
  const std::string text(reinterpret_cast<const char*>(data), size);
  AnimatorController controller;
  std::string why;
  if (!controller.loadJson(text, &why)) {
    fuzz::require(fuzz::oneLine(why) && controller.layers.empty() && controller.parameters.empty());
    return 0;
  }
  AnimatorController again;
  fuzz::require(again.loadJson(text, &why));
  fuzz::require(again.layers.size() == controller.layers.size() &&
                again.parameters.size() == controller.parameters.size());
  for (const AnimatorLayerDef& layer : controller.layers) {
    const int d = layer.defaultIndex();
    fuzz::require(layer.states.empty() ? d < 0 || d == 0 : d >= 0 && d < static_cast<int>(layer.states.size()));
  }
  return 0;
}
