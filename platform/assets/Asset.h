#pragma once
#include <string>

#include "platform/reflect/TypeMacros.h"
#include "platform/object/Object.h"

namespace vantrel {

// Something a scene refers to by name that is not a scene object: clips, sprites,
// materials, prefabs, animation controllers. Headless runs keep only their data.
class Asset : public Object {
 public:
  using ReflectBase = void;
  static constexpr const char* kTypeName = "Asset";
  static void reflect(TypeBuilder<Asset>& t);
  const TypeInfo* typeInfo() const override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

 private:
  std::string name_;
};

}  // namespace vantrel
