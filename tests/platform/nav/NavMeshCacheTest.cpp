// The navigation cache: a bake is read back only for exactly the inputs it was made from,
// and anything else in the cache folder (another site, other settings, a damaged or foreign
// file under the same name) gives a fresh bake.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <fstream>
#include <vector>

#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavTestSite.h"
#include "platform/services/DebugLog.h"
#include "support/TestFiles.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

NavGeometry yard(float wallX) {
  NavGeometry g;
  g.addBox(Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
  g.addBox(Vector3(wallX, 1, 0), Vector3(20, 2, 1));
  return g;
}

std::vector<Vector3> corners(const NavMeshData& mesh) {
  NavMeshPath path;
  EXPECT_TRUE(mesh.calculatePath({0, 0, -5}, {0, 0, 5}, -1, path));
  return path.corners;
}

std::vector<char> bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::vector<char>& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(b.data(), static_cast<std::streamsize>(b.size()));
}

TEST(NavMeshCacheTest, TheSameInputsAreReadBackAndOthersAreBaked) {
  testing::TempDir dir;
  const NavMeshCache cache(dir.path / "navcache");
  const NavBakeSettings settings;
  bool hit = true;
  auto first = cache.bake(yard(0), settings, nullptr, &hit);
  ASSERT_TRUE(first);
  EXPECT_FALSE(hit);
  EXPECT_TRUE(fs::exists(cache.fileFor(yard(0), settings)));

  auto again = cache.bake(yard(0), settings, nullptr, &hit);
  ASSERT_TRUE(again);
  EXPECT_TRUE(hit);
  EXPECT_EQ(again->polygonCount(), first->polygonCount());
  EXPECT_EQ(again->packedMesh(), first->packedMesh());
  EXPECT_EQ(corners(*again), corners(*first));

  // Moving the wall by a millimetre, or baking for another agent, is another mesh.
  NavBakeSettings wider = settings;
  wider.agentRadius = 0.6f;
  struct Case {
    const char* name;
    NavGeometry geometry;
    NavBakeSettings settings;
  };
  const Case others[] = {{"wall moved", yard(0.001f), settings}, {"wider agent", yard(0), wider}};
  for (const Case& c : others) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(cache.fileFor(c.geometry, c.settings), cache.fileFor(yard(0), settings));
    auto other = cache.bake(c.geometry, c.settings, nullptr, &hit);
    ASSERT_TRUE(other);
    EXPECT_FALSE(hit);
    EXPECT_EQ(other->packedMesh(), NavMeshData::bake(c.geometry, c.settings)->packedMesh());
  }
}

TEST(NavMeshCacheTest, AFileThatDoesNotMatchIsBakedAgainAndReplaced) {
  testing::TempDir dir;
  const NavMeshCache cache(dir.path / "navcache");
  const NavBakeSettings settings;
  const NavGeometry site = yard(0);
  const fs::path file = cache.fileFor(site, settings);
  const auto fresh = NavMeshData::bake(site, settings)->packedMesh();

  // What another site's bake leaves in the folder, to be put under this site's name.
  const NavMeshCache elsewhere(dir.path / "elsewhere");
  ASSERT_TRUE(elsewhere.bake(yard(3), settings));
  const std::vector<char> foreign = bytesOf(elsewhere.fileFor(yard(3), settings));

  ASSERT_TRUE(cache.bake(site, settings));
  const std::vector<char> good = bytesOf(file);
  std::vector<char> flipped = good;
  flipped[flipped.size() - 10] ^= 0x5a;  // damage inside the mesh
  struct Case {
    const char* name;
    std::vector<char> content;
  };
  const Case damaged[] = {
      {"another site's mesh under this name", foreign},
      {"a flipped byte in the mesh", flipped},
      {"cut short", std::vector<char>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
      {"empty", {}},
      {"not a cache file", std::vector<char>(200, 'x')},
  };
  for (const Case& c : damaged) {
    SCOPED_TRACE(c.name);
    writeBytes(file, c.content);
    bool hit = true;
    auto mesh = cache.bake(site, settings, nullptr, &hit);
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(hit);
    EXPECT_EQ(mesh->packedMesh(), fresh);
    EXPECT_EQ(bytesOf(file), good) << "the file was not replaced by the new bake";
  }
  // Nothing else is left behind in the folder.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(cache.dir())) ++files;
  EXPECT_EQ(files, 1);
}

// Detour's tile layout, as the cache stores it after its own header: a 100-byte tile header of
// 32-bit fields (counts at the offsets below), then vertices (12 bytes each), polygons (32:
// the first link, six vertex indices, six neighbours, flags, corner count, area and type),
// links (12), detail meshes (12: vertex base, triangle base, counts), detail vertices (12),
// detail triangles (4) and bounding-volume nodes (16: two 16-bit boxes and an index).
struct Tile {
  std::vector<char>& bytes;
  size_t at;  // where the tile starts in `bytes`
  int32_t get(size_t field) const {
    int32_t v;
    std::memcpy(&v, bytes.data() + at + field, 4);
    return v;
  }
  template <class T>
  void set(size_t offset, T v) {
    std::memcpy(bytes.data() + at + offset, &v, sizeof v);
  }
  static constexpr size_t kPolyCount = 24, kVertCount = 28, kMaxLinkCount = 32, kDetailMeshCount = 36,
                          kDetailVertCount = 40, kDetailTriCount = 44, kBvNodeCount = 48, kOffMeshConCount = 52,
                          kBmin = 72;
  size_t polys() const { return 100 + 12 * static_cast<size_t>(get(kVertCount)); }
  size_t details() const {
    return polys() + 32 * static_cast<size_t>(get(kPolyCount)) + 12 * static_cast<size_t>(get(kMaxLinkCount));
  }
  size_t detailTris() const {
    return details() + 12 * static_cast<size_t>(get(kDetailMeshCount)) + 12 * static_cast<size_t>(get(kDetailVertCount));
  }
  size_t bvNodes() const { return detailTris() + 4 * static_cast<size_t>(get(kDetailTriCount)); }
};

TEST(NavMeshCacheTest, AForgedTileWithARightChecksumIsStaleAndBakedAgain) {
  testing::TempDir dir;
  DebugLog log;
  log.setEcho(false);
  const NavMeshCache cache(dir.path / "navcache", &log);
  const NavBakeSettings settings;
  const NavGeometry site = yard(0);
  ASSERT_TRUE(cache.bake(site, settings));
  const fs::path file = cache.fileFor(site, settings);
  const std::vector<char> good = bytesOf(file);
  const auto fresh = NavMeshData::bake(site, settings)->packedMesh();

  // Each forgery keeps the cache file's own checksum right, as a hostile file would; every
  // one of them made Detour write or read out of bounds (or through a null pointer) when it
  // opened or queried the tile.
  struct Case {
    const char* name;
    void (*forge)(Tile& t);
    const char* reason;  // part of the warning
  };
  const Case cases[] = {
      {"vertCount grown", [](Tile& t) { t.set(Tile::kVertCount, t.get(Tile::kVertCount) + 1000); }, "its counts make"},
      {"vertCount negative", [](Tile& t) { t.set(Tile::kVertCount, -5); }, "vertCount is negative"},
      {"polyCount negative", [](Tile& t) { t.set(Tile::kPolyCount, -1); }, "polyCount is negative"},
      {"maxLinkCount zero", [](Tile& t) { t.set(Tile::kMaxLinkCount, 0); }, "maxLinkCount is zero"},
      {"maxLinkCount huge", [](Tile& t) { t.set(Tile::kMaxLinkCount, 0x7fffffff); }, "its counts make"},
      {"detailTriCount negative", [](Tile& t) { t.set(Tile::kDetailTriCount, -3); }, "detailTriCount is negative"},
      {"bvNodeCount grown", [](Tile& t) { t.set(Tile::kBvNodeCount, t.get(Tile::kBvNodeCount) * 4); }, "its counts make"},
      {"off-mesh connections", [](Tile& t) { t.set(Tile::kOffMeshConCount, 1); }, "off-mesh connections"},
      {"a bound that is not a number", [](Tile& t) { t.set(Tile::kBmin, std::numeric_limits<float>::quiet_NaN()); },
       "not finite"},
      {"a polygon naming a vertex past the end", [](Tile& t) { t.set<uint16_t>(t.polys() + 4, 0xfff0); },
       "polygon 0 names vertex 65520"},
      {"a polygon with 200 corners", [](Tile& t) { t.set<uint8_t>(t.polys() + 30, 200); }, "polygon 0 has 200 corners"},
      {"a neighbour past the end", [](Tile& t) { t.set<uint16_t>(t.polys() + 16, 0x7000); }, "names neighbour"},
      {"a detail mesh past the end", [](Tile& t) { t.set<uint32_t>(t.details() + 4, 0x10000000); },
       "its detail mesh lies outside"},
      {"a polygon without detail triangles", [](Tile& t) { t.set<uint8_t>(t.details() + 9, 0); },
       "polygon 0 has no detail triangles"},
      {"a degenerate detail triangle", [](Tile& t) { t.set<uint8_t>(t.detailTris() + 1, t.bytes[t.detailTris()]); },
       "a detail triangle is degenerate"},
      {"detail triangles without boundary edges",
       [](Tile& t) {
         for (int i = 0; i < t.get(Tile::kDetailTriCount); ++i) t.set<uint8_t>(t.detailTris() + 4 * i + 3, 0);
       },
       "its detail mesh has no boundary edge"},
      {"a bounding-volume leaf past the polygons",
       [](Tile& t) { t.set<int32_t>(t.bvNodes() + 12, t.get(Tile::kPolyCount) + 7); }, "points outside the tree"},
      {"a bounding-volume skip past the tree", [](Tile& t) { t.set<int32_t>(t.bvNodes() + 12, -1000000); },
       "points outside the tree"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char> forged(fresh.begin(), fresh.end());
    Tile tile{forged, 0};
    c.forge(tile);
    const std::string contents = NavMeshCache::fileContents(
        NavMeshData::bakeInputs(site, settings), std::vector<unsigned char>(forged.begin(), forged.end()));
    writeBytes(file, std::vector<char>(contents.begin(), contents.end()));
    log.clear();
    bool hit = true;
    auto mesh = cache.bake(site, settings, nullptr, &hit);
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(hit);
    EXPECT_EQ(mesh->packedMesh(), fresh);
    EXPECT_EQ(bytesOf(file), good) << "the stale file was not replaced";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("Warning: Navigation cache file " + file.string() + " is stale (", 0), 0u)
        << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("); baking the mesh again"), std::string::npos) << log.lines()[0];
  }

  // A file of the same inputs that is no cache file at all, or a FIFO, is stale too; a file
  // of other inputs under the name is an ordinary miss, without a warning.
  writeBytes(file, std::vector<char>(200, 'x'));
  log.clear();
  ASSERT_TRUE(cache.bake(site, settings));
  EXPECT_EQ(log.lines().size(), 1u);
  fs::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  log.clear();
  bool hit = true;
  ASSERT_TRUE(cache.bake(site, settings, nullptr, &hit));
  EXPECT_FALSE(hit);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("is not a regular file (a FIFO)"), std::string::npos) << log.lines()[0];
  EXPECT_EQ(bytesOf(file), good);
  const NavMeshCache elsewhere(dir.path / "elsewhere");
  ASSERT_TRUE(elsewhere.bake(yard(3), settings));
  writeBytes(file, bytesOf(elsewhere.fileFor(yard(3), settings)));
  log.clear();
  ASSERT_TRUE(cache.bake(site, settings));
  EXPECT_TRUE(log.lines().empty());
}

// Bakes shipped with the content sit in a folder of their own that is only read: a bake of
// the same inputs is used from there, anything else is baked into the writable folder, and a
// damaged shipped file is stale (one warning) and left as it is.
TEST(NavMeshCacheTest, AShippedBakeIsUsedOnlyForItsOwnInputsAndNeverWritten) {
  testing::TempDir dir;
  const NavBakeSettings settings;
  const fs::path shippedDir = dir.path / "content" / "navcache";
  ASSERT_TRUE(NavMeshCache(shippedDir).bake(yard(0), settings));
  const fs::path shippedFile = NavMeshCache(shippedDir).fileFor(yard(0), settings);
  const std::vector<char> good = bytesOf(shippedFile);
  DebugLog log;
  const NavMeshCache cache(dir.path / "data" / "navcache", &log, shippedDir);
  auto filesIn = [](const fs::path& p) {
    std::error_code ec;
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(p, ec)) ++n;
    return n;
  };

  bool hit = false;
  auto mesh = cache.bake(yard(0), settings, nullptr, &hit);
  ASSERT_TRUE(mesh);
  EXPECT_TRUE(hit);
  EXPECT_EQ(mesh->packedMesh(), NavMeshData::bake(yard(0), settings)->packedMesh());
  EXPECT_EQ(filesIn(cache.dir()), 0) << "a shipped hit wrote to the data directory";

  // The site changed since the bake was shipped: baked and kept in the data directory.
  mesh = cache.bake(yard(2), settings, nullptr, &hit);
  ASSERT_TRUE(mesh);
  EXPECT_FALSE(hit);
  EXPECT_TRUE(fs::exists(cache.fileFor(yard(2), settings)));
  EXPECT_EQ(filesIn(shippedDir), 1);

  std::vector<char> flipped = good;
  flipped[flipped.size() - 10] ^= 0x5a;
  writeBytes(shippedFile, flipped);
  mesh = cache.bake(yard(0), settings, nullptr, &hit);
  ASSERT_TRUE(mesh);
  EXPECT_FALSE(hit);
  EXPECT_EQ(mesh->packedMesh(), NavMeshData::bake(yard(0), settings)->packedMesh());
  EXPECT_EQ(log.count("Warning: Navigation cache file " + shippedFile.string() +
                      " is stale (its checksum does not match); baking the mesh again"),
            1)
      << (log.lines().empty() ? "" : log.lines().back());
  EXPECT_EQ(bytesOf(shippedFile), flipped) << "the shipped file was rewritten";
}

TEST(NavMeshCacheTest, TheFolderKeepsTheMostRecentBakesOnly) {
  testing::TempDir dir;
  const NavMeshCache cache(dir.path / "navcache");
  const NavBakeSettings settings;
  // A gate moved to ever new places: one bake each.
  const size_t bakes = NavMeshCache::kKeptFiles + 6;
  for (size_t i = 0; i < bakes; ++i) ASSERT_TRUE(cache.bake(yard(0.01f * static_cast<float>(i)), settings));
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(cache.dir())) ++files;
  EXPECT_EQ(files, NavMeshCache::kKeptFiles);
  bool hit = false;
  ASSERT_TRUE(cache.bake(yard(0.01f * static_cast<float>(bakes - 1)), settings, nullptr, &hit));
  EXPECT_TRUE(hit) << "the latest bake was removed";
}

TEST(NavMeshCacheTest, ASurfaceBakesOnceAcrossEnginesSharingADataDirectory) {
  testing::TempDir dir;
  auto siteIn = [&](Engine& e, float wallX) {
    GameObject* site = e.createObject("Site");
    nav_test::addBlock(e, site, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    nav_test::addBlock(e, site, "Wall", {wallX, 1, 0}, {20, 2, 1});
    return site->addComponent<NavSurface>();
  };
  int polygons = 0;
  {
    Engine first{testing::configIn(dir)};
    NavSurface* s = siteIn(first, 0);
    ASSERT_TRUE(s->data());
    EXPECT_FALSE(s->fromCache());
    polygons = s->data()->polygonCount();
  }
  {
    Engine second{testing::configIn(dir)};
    NavSurface* s = siteIn(second, 0);
    ASSERT_TRUE(s->data());
    EXPECT_TRUE(s->fromCache());
    EXPECT_EQ(s->data()->polygonCount(), polygons);
    NavMeshPath path;
    EXPECT_TRUE(s->data()->calculatePath({0, 0, -5}, {0, 0, 5}, -1, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // The scene changes its geometry and bakes again: a new bake, not the cached one.
    s->transform().find("Wall")->setPosition({4, 1, 0});
    s->BuildNavMesh();
    EXPECT_FALSE(s->fromCache());
  }
}

}  // namespace
}  // namespace vantrel
