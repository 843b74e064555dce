// libFuzzer target: the navigation cache's reader. The first byte chooses the input's form:
// even, the rest is a packed tile that goes into a cache file with the right bake inputs and
// checksum (what a forged file looks like, so every input reaches the tile checks); odd, the
// rest is the whole cache file. Either way the cache must give a mesh without crashing: the
// tile as stored (then path and position queries run on it, and nothing is logged) or, for
// a stale file, a fresh bake after one warning line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/services/DebugLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  if (size == 0) return 0;
  // A small yard with a wall: quick to bake again after every stale file.
  static const NavGeometry site = [] {
    NavGeometry g;
    g.addBox(Vector3(0, -0.5f, 0), Vector3(8, 1, 8));
    g.addBox(Vector3(0, 0.5f, 0), Vector3(4, 1, 0.5f));
    return g;
  }();
  static const NavBakeSettings settings;
  static const std::vector<unsigned char> inputs = NavMeshData::bakeInputs(site, settings);
  static const std::vector<unsigned char> fresh = NavMeshData::bake(site, settings)->packedMesh();

  DebugLog log;
  log.setEcho(false);
  const NavMeshCache cache(fuzz::scratch().path / "navcache", &log);
  const std::vector<unsigned char> rest(data + 1, data + size);
  const bool wholeFile = (data[0] & 1) != 0;
  const std::string file = wholeFile ? std::string(rest.begin(), rest.end()) : NavMeshCache::fileContents(inputs, rest);
  fuzz::writeInput(cache.fileFor(site, settings), reinterpret_cast<const uint8_t*>(file.data()), file.size());

  bool hit = false;
  std::string error;
  auto mesh = cache.bake(site, settings, &error, &hit);
  fuzz::require(mesh != nullptr);
  fuzz::require(log.lines().size() <= 1);
  for (const std::string& line : log.lines()) fuzz::require(fuzz::oneLine(line));
  if (!hit) {
    fuzz::require(mesh->packedMesh() == fresh);
    return 0;
  }
  fuzz::require(log.lines().empty());
  // Detour rewrites the links and first-link fields in place when it opens a tile, so only the
  // size is sure to be as stored.
  if (!wholeFile) fuzz::require(mesh->packedMesh().size() == rest.size());
  // The queries the game runs on a mesh, across the yard and at its corners.
  const Vector3 points[] = {{-3, 0, -3}, {3, 0, 3}, {0, 0, -2}, {0, 0, 2}, {-4, 0, 4}, {4, 1, -4}};
  for (const Vector3& from : points) {
    NavMeshHit at;
    mesh->samplePosition(from, 2, -1, at);
    for (const Vector3& to : points) {
      NavMeshPath path;
      mesh->calculatePath(from, to, -1, path);
    }
  }
  return 0;
}
