#include "platform/render/Material.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Material)

void Material::reflect(TypeBuilder<Material>&) {}

float Material::getFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

Color Material::getColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::white() : it->second;
}

std::string Material::getTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? std::string() : it->second;
}

}  // namespace vantrel
