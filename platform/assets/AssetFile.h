#pragma once
#include <string>

namespace vantrel {

class Asset;
class Engine;

// Settings assets kept as files: "<name>.json" in the bundle's `folder` (or the shared one
// under the content root) holds a JSON object of the asset's public fields by reflected name
// — bools, numbers, strings, vectors as [x, y, z], enums by name, and arrays of these.
// Returns false when there is no file; a bad file gives one error line naming the file and
// the field, and the fields before the bad one stay set.
bool loadAssetFile(Engine& engine, Asset& asset, const std::string& folder);

}  // namespace vantrel
