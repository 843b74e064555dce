// libFuzzer target: any bytes as a scene file and as a prefab file. Loading may fail, with
// one error line, but never crash, hang or leak; a scene that loads is dropped unopened.
// The quick document reader takes only texts that nlohmann parses to the same document.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/assets/Prefab.h"
#include "platform/content/FastParser.h"
#include "platform/content/SceneLoader.h"
#include "platform/scene/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  Engine& engine = fuzz::engine();  // the game's content: prefabs and assets resolve by name
  const std::filesystem::path file = fuzz::scratch().path / "Fuzz.json";
  fuzz::writeInput(file, data, size);

  std::string error;
  std::unique_ptr<Scene> scene = SceneLoader::loadNow(engine, file, "Fuzz", &error);
  fuzz::require(scene ? error.empty() : fuzz::oneLine(error));
  scene.reset();

  Prefab prefab;
  error.clear();
  const bool read = SceneLoader::readPrefab(file, prefab, &error);
  fuzz::require(read ? prefab.loaded() : fuzz::oneLine(error));
  engine.log().clear();

  const std::string text(reinterpret_cast<const char*>(data), size);
  PooledJson fast;
  if (scenejson::FastParser().parse(text, &fast)) {
    PooledJson slow = PooledJson::parse(text, nullptr, false);
    fuzz::require(!slow.is_discarded() && slow.type() == fast.type() && slow.dump() == fast.dump());
  }
  return 0;
}
