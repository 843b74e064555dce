// The navigation cache: a bake is read back only for exactly the inputs it was made from,
// and anything else in the cache folder (another site, other settings, a damaged or foreign
// file under the same name) gives a fresh bake.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavTestSite.h"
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
