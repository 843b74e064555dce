#pragma once
#include <string_view>

namespace vantrel {

// Whether a name read from content (a prefab, timeline, animator controller, texture,
// sound or scene) can only name a file inside its own folder: not empty, and free of '/',
// '\', ".." and NUL bytes, so that neither an absolute path nor a climb out of the folder
// can come from it. Every lookup of such a name by file goes through this check.
inline bool isAssetFileName(std::string_view name) {
  return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

}  // namespace vantrel
