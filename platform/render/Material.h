#pragma once
#include <map>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/math/Color.h"

namespace vantrel {

class Engine;

// How a surface looks: a base colour, an optional texture ("textures/<mainTexture>.png" in
// the bundle), whether lighting applies, and a shader's settings by property name
// ("_Alpha", "_Contribution"...). Headless runs keep the values; the window draws with them.
//
// A material named in a scene file reads its fields from "materials/<name>.json" in the
// bundle (or the shared content folder) on first use (ensureLoaded); with no file it stays
// white, with one warning.
class Material final : public Asset {
  VANTREL_TYPE(Material, Asset)
 public:
  Color color = Color::white();
  std::string mainTexture;  // texture name, "" for none
  bool unlit = false;       // drawn in its own colour, without light, shadow or fog

  void setFloat(const std::string& name, float v) { floats_[name] = v; }
  float getFloat(const std::string& name) const;  // 0 when never set
  void setColor(const std::string& name, Color c) { colors_[name] = c; }
  Color getColor(const std::string& name) const;  // white when never set
  bool hasFloat(const std::string& name) const { return floats_.count(name) != 0; }
  // Texture properties ("_LUT"...) by the texture's name; "" when never set.
  void setTexture(const std::string& name, std::string texture) { textures_[name] = std::move(texture); }
  std::string getTexture(const std::string& name) const;

  // Reads the material's file once; a material made at run time (no name) is left alone.
  void ensureLoaded(Engine& engine);

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  bool loadTried_ = false;
  std::map<std::string, std::string, std::less<>> textures_;
};

}  // namespace vantrel
