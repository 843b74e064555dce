#pragma once
#include <filesystem>
#include <string_view>

namespace vantrel {

// The sound file of a clip: "sounds/<name>.ogg" or "sounds/<name>.wav" in the bundle's
// folder, else in the content root's shared "sounds" folder. Empty when there is none, and
// for a name that could leave those folders (empty, or holding '/', '\' or "..").
std::filesystem::path findSoundFile(const std::filesystem::path& bundleDir,
                                    const std::filesystem::path& contentRoot, std::string_view clipName);

}  // namespace vantrel
