#include "platform/assets/Assets.h"

#include "platform/assets/Prefab.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

Asset* Assets::get(const TypeInfo* type, const std::string& name) {
  if (!type || !type->isAsset || !type->createAsset) return nullptr;
  auto key = std::make_pair(type, name);
  auto it = assets_.find(key);
  if (it != assets_.end()) return it->second.get();
  auto asset = type->createAsset();
  asset->setName(name);
  Asset* raw = asset.get();
  assets_.emplace(key, std::move(asset));
  return raw;
}

Prefab* Assets::prefab(const std::string& name, std::string* error) {
  const TypeInfo* type = typeOf<Prefab>();
  auto key = std::make_pair(type, name);
  if (auto it = assets_.find(key); it != assets_.end()) return static_cast<Prefab*>(it->second.get());
  if (name.empty() || name.find("..") != std::string::npos) {
    if (error) *error = "no prefab named '" + name + "'";
    return nullptr;
  }
  SceneManager& scenes = engine_.scenes();
  std::filesystem::path candidates[] = {scenes.bundleDir() / "prefabs" / (name + ".json"),
                                        scenes.contentRoot() / "prefabs" / (name + ".json")};
  for (auto& file : candidates) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    auto prefab = std::make_unique<Prefab>();
    prefab->setName(name);
    std::string why;
    if (!SceneLoader::readPrefab(file, *prefab, &why)) {
      if (error) *error = why;
      return nullptr;
    }
    Prefab* raw = prefab.get();
    assets_.emplace(key, std::move(prefab));
    return raw;
  }
  if (error) *error = "no prefab named '" + name + "'";
  return nullptr;
}

}  // namespace vantrel
