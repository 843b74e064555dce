#pragma once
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
  void clear() {
    assets_.clear();
    byPath_.clear();
  }

 private:
  Engine& engine_;
  std::map<std::pair<const TypeInfo*, std::string>, std::unique_ptr<Asset>> assets_;
  std::set<std::string> missingWarned_;
  // Paths already looked up (null: no file), so behaviours that ask every frame read the
  // folder once.
  std::map<std::pair<const TypeInfo*, std::string>, Asset*> byPath_;
};

}  // namespace vantrel
