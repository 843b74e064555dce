// libFuzzer target: any bytes as a grounder's settings file ("grounders/<name>.json" of the
// bundle), read through the settings-asset reader. A bad file gives one error line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "characters/Grounder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  // A content root of our own in the scratch folder, with the input as its only grounder.
  const std::filesystem::path content = fuzz::scratch().path / "content";
  Engine& engine = fuzz::engine(content, "fuzz");
  fuzz::writeInput(content / "fuzz" / "grounders" / "Fuzz.json", data, size);

  engine.log().clear();
  Grounder grounder;
  grounder.setName("Fuzz");
  grounder.ensureLoaded(engine);
  const auto& lines = engine.log().lines();
  fuzz::require(lines.size() <= 1);
  for (const std::string& l : lines) fuzz::require(fuzz::oneLine(l));
  engine.log().clear();
  return 0;
}
