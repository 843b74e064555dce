#pragma once
#include <memory>

#include "platform/assets/Asset.h"

namespace vantrel {

struct PrefabData;

// A reusable object tree loaded from a prefab file; scene files place it and code
// instantiates it (Engine-side: SceneLoader::instantiate).
class Prefab final : public Asset {
  VANTREL_TYPE(Prefab, Asset)
 public:
  Prefab();
  ~Prefab() override;
  const std::shared_ptr<const PrefabData>& data() const { return data_; }
  void setData(std::shared_ptr<const PrefabData> d) { data_ = std::move(d); }
  bool loaded() const { return data_ != nullptr; }

 private:
  std::shared_ptr<const PrefabData> data_;
};

}  // namespace vantrel
