/*
 * Owns the engine's assets, one for each pair of type and name. `get` creates on demand without
 * looking for a file, `prefab` adds an entry only after its file was read, and `load` turns a
 * resource path into a name and hands it to `get`. The path cache holds plain pointers into the
 * owning map, so the two have to be cleared together.
 */
#include "platform/assets/Assets.h"

#include "platform/assets/AssetName.h"
#include "platform/assets/Prefab.h"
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
  if (!isAssetFileName(name)) {
    if (error) *error = "'" + name + "' is not a prefab name (a name holds no '/', '\\' or '..')";
    return nullptr;
  }
  if (!source_) {
    if (error) *error = "no prefab named '" + name + "'";
    return nullptr;
  }
  std::filesystem::path candidates[] = {source_->bundleDir() / "prefabs" / (name + ".json"),
                                        source_->contentRoot() / "prefabs" / (name + ".json")};
  for (auto& file : candidates) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    auto prefab = std::make_unique<Prefab>();
    prefab->setName(name);
    std::string why;
    // A failed read stores nothing, so the next call tries the file again; the shared folder is
    // not tried after a bad bundle file.
    if (!source_->readPrefab(file, *prefab, &why)) {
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

Asset* Assets::load(const TypeInfo* type, const std::string& path) {
  namespace fs = std::filesystem;
  const auto key = std::make_pair(type, path);
  if (auto it = byPath_.find(key); it != byPath_.end()) return it->second;
  const fs::path rel(path);
  bool safe = !path.empty() && rel.is_relative() && rel.has_filename();
  for (const auto& part : rel)
    if (part == "..") safe = false;
  if (safe && source_) {
    const fs::path dir = (source_->bundleDir() / "resources" / rel).parent_path();
    const std::string stem = rel.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path& file = it->path();
      // Matching the stem or the whole filename lets both "Break1" and "Break1.png" find
      // Break1.png; the asset takes the name as asked.
      if ((file.stem() == stem || file.filename() == stem) && it->is_regular_file(ec))
        return byPath_[key] = get(type, stem);
    }
  }
  // Warnings are keyed by path alone, so asking for the same path as another type stays quiet, as
  // does asking again after `clear`.
  if (missingWarned_.insert(path).second) engine_.log().warning("no resource at '" + path + "'");
  byPath_[key] = nullptr;
  return nullptr;
}

std::unique_ptr<Assets, EnginePartDelete> makeAssets(Engine& engine) {
  return std::unique_ptr<Assets, EnginePartDelete>(new Assets(engine));
}
// Deletion needs the complete type, which is known here; holders of the pointer can do with a
// forward declaration.
void EnginePartDelete::operator()(Assets* a) const { delete a; }

}  // namespace vantrel
