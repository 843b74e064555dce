#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavMeshData.h"

namespace vantrel {

class DebugLog;

// Baked navigation meshes kept in a folder, one file per set of bake inputs, so that a
// scene's mesh is baked once and read back at every later load.
//
// A file is used only when the inputs stored in it equal, byte for byte, the inputs of the
// bake asked for (the bake's version, its voxel configuration, the settings and the whole
// walkable geometry): a changed scene can never get an old mesh. The file name is a hash of
// the inputs only to find the file; two inputs with the same hash share a name and the later
// bake replaces the earlier file. A file of another format version is baked again and
// replaced. The files are data from disk: a file that is damaged, short, too large, no
// regular file, or whose mesh fails the checks of a sound tile (every count and index, see
// NavTileCheck) is stale: one warning line, and the mesh is baked again and replaced.
// Writes go to a fresh temporary file renamed over the old one, so a crash leaves either the
// old file or the new one.
//
// A second, read-only folder may hold bakes shipped with the content (made by
// tools/bake-navmeshes): it is looked in first, with the same checks, so a shipped bake is
// used only while the content it was made from is unchanged; otherwise the mesh is baked
// and kept in the writable folder as usual.
class NavMeshCache {
 public:
  // The most meshes the folder keeps; storing one more removes the least recently written.
  static constexpr size_t kKeptFiles = 64;

  // Warnings about stale files go to `log` (none without one).
  explicit NavMeshCache(std::filesystem::path dir, DebugLog* log = nullptr, std::filesystem::path shipped = {})
      : dir_(std::move(dir)), shipped_(std::move(shipped)), log_(log) {}

  // The mesh for these inputs: read from the folder when it holds it, otherwise baked and
  // stored there (a folder that cannot be written just means baking every time).
  std::unique_ptr<NavMeshData> bake(const NavGeometry& geometry, const NavBakeSettings& settings,
                                    std::string* error = nullptr, bool* fromCache = nullptr) const;

  const std::filesystem::path& dir() const { return dir_; }
  // What a cache file holds for these bake inputs (NavMeshData::bakeInputs) and this packed
  // mesh: the store writes it, and tests and the fuzz target forge files with it.
  static std::string fileContents(const std::vector<unsigned char>& inputs, const std::vector<unsigned char>& mesh);
  // The file that holds, or would hold, the mesh for these inputs.
  std::filesystem::path fileFor(const NavGeometry& geometry, const NavBakeSettings& settings) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path shipped_;  // read only; empty: none
  DebugLog* log_;
};

}  // namespace vantrel
