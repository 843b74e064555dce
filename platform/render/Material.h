#pragma once
#include <map>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/math/Color.h"

namespace vantrel {

// A shader's settings by property name ("_Alpha", "_Contribution"...). Headless runs keep
// the values; the window hands them to the shader.
class Material final : public Asset {
  VANTREL_TYPE(Material, Asset)
 public:
  void setFloat(const std::string& name, float v) { floats_[name] = v; }
  float getFloat(const std::string& name) const;  // 0 when never set
  void setColor(const std::string& name, Color c) { colors_[name] = c; }
  Color getColor(const std::string& name) const;  // white when never set
  bool hasFloat(const std::string& name) const { return floats_.count(name) != 0; }
  // Texture properties ("_LUT"...) by the texture's name; "" when never set.
  void setTexture(const std::string& name, std::string texture) { textures_[name] = std::move(texture); }
  std::string getTexture(const std::string& name) const;

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::string, std::less<>> textures_;
};

}  // namespace vantrel
