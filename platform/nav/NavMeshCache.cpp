#include "platform/nav/NavMeshCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/services/DataFile.h"
#include "platform/services/DebugLog.h"

namespace vantrel {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// File layout: magic, the inputs' size and bytes, the mesh's size, a checksum of the mesh
// and its bytes. Sizes and checksum are 64-bit little-endian as the machine stores them.
constexpr char kMagic[8] = {'V', 'N', 'A', 'V', 'M', 'S', 'H', '1'};

uint64_t checksum(const Bytes& b) {
  // FNV-1a over 64-bit words (and the tail bytes): cheap, and enough to tell damage.
  uint64_t h = 1469598103934665603ull;
  // Whole words first, then the rest byte by byte: 19 bytes take two word steps and three byte
  // steps. The memcpy reads a word without needing the buffer to be aligned.
  size_t i = 0;
  for (; i + 8 <= b.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, b.data() + i, 8);
    h = (h ^ w) * 1099511628211ull;
  }
  for (; i < b.size(); ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

// The file's name: the checksum of the inputs, so that it is the same on every platform and
// build (a bake shipped with the content is found under the name the game computes).
std::string hexName(const Bytes& inputs) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(checksum(inputs)));
  return name;
}

// The most mesh bytes a cache file may hold; a larger file is not read. Real bakes are far
// smaller (a tile's vertices are 16-bit indices).
constexpr size_t kMaxMeshBytes = 64u << 20;

enum class Lookup { Hit, Miss, Damaged };

// The mesh bytes of a cache file made from exactly `inputs`. Miss: a cache file of other
// inputs or of another format version (an ordinary miss); Damaged: anything else, with the
// reason in *why.
Lookup meshFromFile(const std::string& file, const Bytes& inputs, Bytes& mesh, std::string* why) {
  size_t at = 0;
  auto take = [&](void* dst, size_t n) {
    if (file.size() - at < n) return false;
    std::memcpy(dst, file.data() + at, n);
    at += n;
    return true;
  };
  auto damaged = [&](const char* reason) {
    *why = reason;
    return Lookup::Damaged;
  };
  char magic[8];
  uint64_t inputSize = 0, meshSize = 0, sum = 0;
  if (!take(magic, 8) || std::memcmp(magic, kMagic, 7) != 0) return damaged("not a navigation cache file");
  if (magic[7] != kMagic[7]) return Lookup::Miss;
  if (!take(&inputSize, 8)) return damaged("cut short");
  if (inputSize != inputs.size()) return Lookup::Miss;
  if (file.size() - at < inputSize) return damaged("cut short");
  if (std::memcmp(file.data() + at, inputs.data(), inputs.size()) != 0) return Lookup::Miss;
  at += inputs.size();
  if (!take(&meshSize, 8) || !take(&sum, 8) || file.size() - at != meshSize) return damaged("cut short or too long");
  mesh.assign(file.begin() + static_cast<std::ptrdiff_t>(at), file.end());
  if (checksum(mesh) != sum) return damaged("its checksum does not match");
  return Lookup::Hit;
}

void store(const fs::path& path, const Bytes& inputs, const Bytes& mesh) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  // A cache needs no sync: a file lost in a crash is baked again. The process id keeps two
  // games on one data directory from writing the same temporary file.
  writeDataFile(path, NavMeshCache::fileContents(inputs, mesh), nullptr, false, ".tmp" + std::to_string(::getpid()));
}

// Keeps the folder from growing without end when a scene bakes ever new geometry (gates
// moved by scene events, say): past kKeptFiles meshes the least recently written go.
void trim(const fs::path& dir, const fs::path& keep) {
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    // The file just written is left out of the list, so it cannot be picked for removal even when
    // write times tie. Temporary files have another extension and are not touched.
    if (entry.path().extension() != ".navmesh" || entry.path() == keep) continue;
    files.emplace_back(entry.last_write_time(ec), entry.path());
  }
  if (files.size() < NavMeshCache::kKeptFiles) return;
  std::sort(files.begin(), files.end());
  // The 1 counts the file left out above: with 64 others, 64 + 1 - 64 = 1 goes, the oldest, and 63
  // plus the new one remain.
  const size_t excess = files.size() + 1 - NavMeshCache::kKeptFiles;
  for (size_t i = 0; i < excess; ++i) fs::remove(files[i].second, ec);
}

}  // namespace

std::string NavMeshCache::fileContents(const Bytes& inputs, const Bytes& mesh) {
  const uint64_t inputSize = inputs.size(), meshSize = mesh.size(), sum = checksum(mesh);
  std::string bytes(kMagic, 8);
  bytes.append(reinterpret_cast<const char*>(&inputSize), 8);
  bytes.append(reinterpret_cast<const char*>(inputs.data()), inputs.size());
  bytes.append(reinterpret_cast<const char*>(&meshSize), 8);
  bytes.append(reinterpret_cast<const char*>(&sum), 8);
  bytes.append(reinterpret_cast<const char*>(mesh.data()), mesh.size());
  return bytes;
}

fs::path NavMeshCache::fileFor(const NavGeometry& geometry, const NavBakeSettings& settings) const {
  return dir_ / hexName(NavMeshData::bakeInputs(geometry, settings));
}

namespace {

// The mesh in the cache file at `path` when it was made from exactly `inputs`: null on a miss
// and on a stale file, with the reason of the latter in *why (empty for a plain miss).
std::unique_ptr<NavMeshData> readBack(const fs::path& path, const Bytes& inputs, const NavBakeSettings& settings,
                                      std::string& why) {
  why.clear();
  std::string file;
  const DataFileResult read = readDataFile(path, 32 + inputs.size() + kMaxMeshBytes, file);
  if (read.status == DataFileRead::Missing) return nullptr;
  if (read.status != DataFileRead::Ok) {
    why = describe(read);
    return nullptr;
  }
  Bytes mesh;
  if (meshFromFile(file, inputs, mesh, &why) != Lookup::Hit) return nullptr;
  return NavMeshData::open(mesh, settings, &why);
}

}  // namespace

std::unique_ptr<NavMeshData> NavMeshCache::bake(const NavGeometry& geometry, const NavBakeSettings& settings,
                                                std::string* error, bool* fromCache) const {
  if (fromCache) *fromCache = false;
  if (geometry.empty()) return NavMeshData::bake(geometry, settings, error);
  const Bytes inputs = NavMeshData::bakeInputs(geometry, settings);
  const std::string name = hexName(inputs);
  std::string why;
  auto stale = [&](const fs::path& path) {
    if (!why.empty() && log_)
      log_->warning("Navigation cache file " + path.string() + " is stale (" + why + "); baking the mesh again");
  };
  // The content's own bakes first: they are never written, so a hit leaves the data
  // directory untouched.
  if (!shipped_.empty()) {
    if (auto data = readBack(shipped_ / name, inputs, settings, why)) {
      if (fromCache) *fromCache = true;
      return data;
    }
    stale(shipped_ / name);
  }
  const fs::path path = dir_ / name;
  if (auto data = readBack(path, inputs, settings, why)) {
    if (fromCache) *fromCache = true;
    return data;
  }
  stale(path);
  auto data = NavMeshData::bake(geometry, settings, error);
  if (data) {
    store(path, inputs, data->packedMesh());
    trim(dir_, path);
  }
  return data;
}

}  // namespace vantrel
