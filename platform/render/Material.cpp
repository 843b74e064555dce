/*
 * Stores a material's named shader values and fills the material from its file on request. The
 * getters only look up, giving a neutral value for an unknown name, and do not trigger loading.
 */
#include "platform/render/Material.h"

#include "platform/assets/AssetFile.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Material)

void Material::reflect(TypeBuilder<Material>& t) {
  t.field("color", &Material::color);
  t.field("mainTexture", &Material::mainTexture);
  t.field("unlit", &Material::unlit);
}

float Material::getFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

Color Material::getColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::white() : it->second;
}

void Material::ensureLoaded(Engine& engine) {
  if (loadTried_) return;
  // Set before the attempt, so a missing file is tried and warned about once, not on every call.
  loadTried_ = true;
  // A material without a name has no file to look for. Naming it after this point does not bring a
  // load, as the flag is already set.
  if (name().empty()) return;
  if (!loadAssetFile(engine, *this, "materials"))
    engine.log().warning("Material '" + name() + "': no file materials/" + name() + ".json; drawn white");
}

std::string Material::getTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? std::string() : it->second;
}

}  // namespace vantrel
