#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <utility>

#include "platform/assets/Asset.h"
#include "platform/reflect/TypeInfo.h"

namespace vantrel {

class Engine;
class Prefab;

// Where assets come from: the folders to look in (the bundle's, then the shared content
// root) and the reader of prefab files. The scene manager (platform/content/, above this
// folder) is the engine's source and names itself when it is made.
class AssetSource {
 public:
  virtual std::filesystem::path bundleDir() const = 0;
  virtual std::filesystem::path contentRoot() const = 0;
  virtual bool readPrefab(const std::filesystem::path& file, Prefab& prefab, std::string* error) const = 0;

 protected:
  ~AssetSource() = default;
};

// The engine's assets by type and name. Assets are made on first use; a prefab is read
// from its file in the bundle's "prefabs" folder, or the shared one.
class Assets {
 public:
  explicit Assets(Engine& engine) : engine_(engine) {}
  // The asset of that type and name, made on first use; null for a type that is not an asset.
  Asset* get(const TypeInfo* type, const std::string& name);
  template <class T>
  T* get(const std::string& name);
  // A prefab by name; null (with *error set) when its file is missing or bad.
  Prefab* prefab(const std::string& name, std::string* error = nullptr);
  // An asset loaded at run time by its path below the bundle's "resources" folder, without
  // extension ("2D/GamePlay/Break1" is resources/2D/GamePlay/Break1.png or any other
  // extension). It is named by the last part of the path ("Break1"). A path without a file
  // (or one that leaves the folder) logs one warning, once per path, and gives null.
  Asset* load(const TypeInfo* type, const std::string& path);
  // The folders and prefab reader used from now on; with none, files are not looked for.
  void setSource(const AssetSource* source) { source_ = source; }
  const AssetSource* source() const { return source_; }
  void clear() {
    assets_.clear();
    byPath_.clear();
  }

 private:
  Engine& engine_;
  const AssetSource* source_ = nullptr;
  std::map<std::pair<const TypeInfo*, std::string>, std::unique_ptr<Asset>> assets_;
  std::set<std::string> missingWarned_;
  // Paths already looked up (null: no file), so behaviours that ask every frame read the
  // folder once.
  std::map<std::pair<const TypeInfo*, std::string>, Asset*> byPath_;
};

}  // namespace vantrel
