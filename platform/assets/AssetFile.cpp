/*
 * Fills an asset's reflected fields from a JSON file found by the asset's name. `loadAssetFile`
 * looks up each key in the type: a field with an address is written in place by `apply`, which
 * descends through lists to single values, while one without goes through `toValue` and its own
 * setter. A failure comes back up as text in `why` and becomes one log line.
 */
#include "platform/assets/AssetFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/assets/Asset.h"
#include "platform/assets/AssetName.h"
#include "platform/assets/Assets.h"
#include "platform/reflect/Invoke.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

namespace {

using json = nlohmann::json;

// A list of `min`..`max` numbers (a vector or a colour written as an array).
bool numberList(const json& j, size_t min, size_t max) {
  if (!j.is_array() || j.size() < min || j.size() > max) return false;
  for (const json& c : j)
    if (!c.is_number()) return false;
  return true;
}

bool toValue(const json& j, const TypeDesc& d, Value* out, std::string* why) {
  if (d.kind == Kind::Color) {
    if (!numberList(j, 3, 4)) {
      *why = "expected a colour [r, g, b] or [r, g, b, a]";
      return false;
    }
    *out = Value(Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f});
    return true;
  }
  // The order matters: 3 for a Float field skips the integer branch and becomes 3.0f, while 2.5
  // for an integer field still arrives as a float Value, left to the setter to take or refuse.
  if (j.is_boolean()) *out = Value(j.get<bool>());
  else if (j.is_number_integer() && d.kind != Kind::Float) *out = Value(j.get<int>());
  else if (j.is_number()) *out = Value(j.get<float>());
  else if (j.is_string() && d.kind == Kind::Enum) *out = Value(j.get<std::string>());
  else if (j.is_string()) *out = Value(j.get<std::string>());
  else if (numberList(j, 2, 3)) {
    if (j.size() == 2) *out = Value(Vector2(j[0].get<float>(), j[1].get<float>()));
    else *out = Value(Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
  } else {
    *why = "unsupported value";
    return false;
  }
  return true;
}

bool apply(void* addr, const TypeDesc& d, const json& j, std::string* why) {
  if (d.kind == Kind::Array) {
    if (!j.is_array()) {
      *why = "expected a list";
      return false;
    }
    // Resized first, since elements are written in place: [1, 2, null] leaves three elements, the
    // first two set, and fails on the third.
    d.arrayResize(addr, j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!apply(d.arrayAt(addr, i), *d.element, j[i], why)) return false;
    return true;
  }
  Value v;
  return d.set && toValue(j, d, &v, why) && d.set(addr, v, why);
}

}  // namespace

bool loadAssetFile(Engine& engine, Asset& asset, const std::string& folder) {
  const std::string& name = asset.name();
  if (!isAssetFileName(name)) return false;
  const TypeInfo* type = asset.typeInfo();
  if (!type) return false;
  const AssetSource* source = engine.assets().source();
  if (!source) return false;
  for (const auto& file : {source->bundleDir() / folder / (name + ".json"), source->contentRoot() / folder / (name + ".json")}) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    // Returns true because a file was found, even if bad; this also ends the search, so a broken
    // bundle file is not replaced by the shared one.
    auto fail = [&](const std::string& what) {
      engine.log().error(type->name + " '" + name + "': " + file.string() + ": " + what);
      return true;
    };
    std::ifstream in(file, std::ios::binary);
    json root = json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail("not a JSON object");
    // nlohmann's default object keeps keys sorted, so the fields set before a bad one are those
    // earlier by name, not by place in the file.
    for (auto it = root.begin(); it != root.end(); ++it) {
      const FieldInfo* f = type->field(it.key());
      if (!f || !f->isPublic) return fail("no field \"" + it.key() + "\"");
      void* owner = fieldOwnerPointer(asset, *type->fieldOwner(it.key()));
      std::string why;
      bool ok = false;
      if (f->address) {
        ok = owner && apply(f->address(owner), *f->type, it.value(), &why);
      } else {
        Value v;
        ok = owner && toValue(it.value(), *f->type, &v, &why) && f->set(owner, v, &why);
      }
      if (!ok) return fail("field \"" + it.key() + "\": " + why);
    }
    return true;
  }
  return false;
}

}  // namespace vantrel
