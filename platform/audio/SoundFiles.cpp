/*
 * Tries each folder and extension pair in a fixed order and returns the first regular file.
 */
#include "platform/audio/SoundFiles.h"

#include <string>
#include <system_error>

#include "platform/assets/AssetName.h"

namespace vantrel {

std::filesystem::path findSoundFile(const std::filesystem::path& bundleDir,
                                    const std::filesystem::path& contentRoot, std::string_view clipName) {
  if (!isAssetFileName(clipName)) return {};
  for (const auto* dir : {&bundleDir, &contentRoot}) {
    // An empty folder would make the path relative to the working directory.
    if (dir->empty()) continue;
    for (const char* ext : {".ogg", ".wav"}) {
      std::filesystem::path file = *dir / "sounds" / (std::string(clipName) + ext);
      std::error_code ec;
      // With ec, a file system error counts as not found instead of throwing.
      if (std::filesystem::is_regular_file(file, ec)) return file;
    }
  }
  return {};
}

}  // namespace vantrel
