/*
 * Looks up a baked mesh on disk by its inputs and bakes only on a miss. The inputs are flattened
 * to bytes, their hash names the file, and the file counts only if its stored inputs and checksum
 * match and Detour opens the mesh. After a miss the new mesh is stored and the folder trimmed.
 * Failures to read or write the folder are not reported: they only cost another bake.
 */
#include "platform/nav/NavMeshCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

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

// std::hash may differ between standard libraries, so the same inputs can get another name under
// another build. That only causes a miss and a fresh bake.
std::string hexName(const Bytes& inputs) {
  const size_t h = std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(inputs.data()), inputs.size()));
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(h));
  return name;
}

// False when the file is missing or gives fewer bytes than its size promised; out may then hold
// part of it and must not be used.
bool readAll(const fs::path& path, Bytes& out) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.resize(size);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)));
}

// The mesh bytes of a cache file made from exactly `inputs`, or false.
bool meshFromFile(const Bytes& file, const Bytes& inputs, Bytes& mesh) {
  size_t at = 0;
  // Copies the next n bytes and moves on, or fails without moving. at never passes file.size(), so
  // the subtraction cannot wrap below zero.
  auto take = [&](void* dst, size_t n) {
    if (file.size() - at < n) return false;
    std::memcpy(dst, file.data() + at, n);
    at += n;
    return true;
  };
  char magic[8];
  uint64_t inputSize = 0, meshSize = 0, sum = 0;
  if (!take(magic, 8) || std::memcmp(magic, kMagic, 8) != 0) return false;
  // The stored size must equal ours and fit in what is left before memcmp may read that many
  // bytes.
  if (!take(&inputSize, 8) || inputSize != inputs.size() || file.size() - at < inputSize) return false;
  if (std::memcmp(file.data() + at, inputs.data(), inputs.size()) != 0) return false;
  at += inputs.size();
  // The mesh must fill the rest of the file exactly, so both a cut-off file and one with extra
  // bytes are refused.
  if (!take(&meshSize, 8) || !take(&sum, 8) || file.size() - at != meshSize) return false;
  mesh.assign(file.begin() + static_cast<std::ptrdiff_t>(at), file.end());
  return checksum(mesh) == sum;
}

void store(const fs::path& path, const Bytes& inputs, const Bytes& mesh) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  // In the same folder as the target, so the rename stays within one file system, and with the
  // process id, so two processes storing the same mesh do not write into one file.
  const fs::path tmp = path.string() + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return;
    const uint64_t inputSize = inputs.size(), meshSize = mesh.size(), sum = checksum(mesh);
    out.write(kMagic, 8);
    out.write(reinterpret_cast<const char*>(&inputSize), 8);
    out.write(reinterpret_cast<const char*>(inputs.data()), static_cast<std::streamsize>(inputs.size()));
    out.write(reinterpret_cast<const char*>(&meshSize), 8);
    out.write(reinterpret_cast<const char*>(&sum), 8);
    out.write(reinterpret_cast<const char*>(mesh.data()), static_cast<std::streamsize>(mesh.size()));
    // Pushes the buffered bytes out now, so that a full disk shows in the stream's state and the
    // partial file is removed instead of renamed. The block then closes the stream before the
    // rename.
    out.flush();
    if (!out) {
      out.close();
      fs::remove(tmp, ec);
      return;
    }
  }
  fs::rename(tmp, path, ec);
  if (ec) fs::remove(tmp, ec);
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

fs::path NavMeshCache::fileFor(const NavGeometry& geometry, const NavBakeSettings& settings) const {
  return dir_ / hexName(NavMeshData::bakeInputs(geometry, settings));
}

std::unique_ptr<NavMeshData> NavMeshCache::bake(const NavGeometry& geometry, const NavBakeSettings& settings,
                                                std::string* error, bool* fromCache) const {
  if (fromCache) *fromCache = false;
  // An empty bake has nothing to store; the call only fetches its error message.
  if (geometry.empty()) return NavMeshData::bake(geometry, settings, error);
  const Bytes inputs = NavMeshData::bakeInputs(geometry, settings);
  const fs::path path = dir_ / hexName(inputs);
  Bytes file, mesh;
  if (readAll(path, file) && meshFromFile(file, inputs, mesh)) {
    // A mesh that Detour refuses, for instance one of another tile version, falls through to a
    // fresh bake.
    if (auto data = NavMeshData::open(mesh, settings)) {
      if (fromCache) *fromCache = true;
      return data;
    }
  }
  auto data = NavMeshData::bake(geometry, settings, error);
  // A failed bake is not stored, so the same inputs are tried again at the next call.
  if (data) {
    store(path, inputs, data->packedMesh());
    trim(dir_, path);
  }
  return data;
}

}  // namespace vantrel
