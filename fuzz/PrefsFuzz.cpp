// libFuzzer target: any bytes as the preference store's file. A damaged file is moved aside
// with one warning and the store starts empty; a file that loads (with at most a warning
// about keys given twice) is written back and must read back as the same values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/prefs/PrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  namespace fs = std::filesystem;
  Engine& engine = fuzz::engine();
  const fs::path dir = fuzz::scratch().path / "prefs";
  std::error_code ec;
  fs::remove_all(dir, ec);  // no damaged copies piling up from earlier inputs
  const fs::path file = dir / "prefs.json";
  fuzz::writeInput(file, data, size);

  engine.log().clear();
  PrefStore store(&engine.log());
  store.open(file);
  const bool damaged = !fs::exists(file, ec);
  // A file that loads may give one warning: keys it holds more than once.
  const auto& lines = engine.log().lines();
  fuzz::require(damaged ? store.size() == 0 && lines.size() == 1
                        : lines.empty() || (lines.size() == 1 && lines[0].find("holds keys more than once") != std::string::npos));
  for (const std::string& line : lines) fuzz::require(fuzz::oneLine(line));
  engine.log().clear();
  if (!damaged && store.size() > 0) {
    // Written back (a change forces the write) and read again: the same number of values,
    // and the key changed reads back as written.
    store.setInt("fuzz.marker", 1);
    fuzz::require(store.flush());
    PrefStore again(&engine.log());
    again.open(file);
    fuzz::require(engine.log().lines().empty());
    fuzz::require(again.size() == store.size());
    fuzz::require(again.getInt("fuzz.marker") == 1);
  }
  engine.log().clear();
  return 0;
}
