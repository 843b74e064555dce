// The missions bundle ships the site's navigation mesh (content/missions/navcache, made by
// tools/bake-navmeshes) so that a new game does not bake it. This fails when the site has
// changed since the mesh was made: run tools/bake-navmeshes again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameTypes.h"
#include "platform/content/SceneManager.h"
#include "platform/nav/NavSurface.h"
#include "platform/runtime/Engine.h"
#include "support/TestFiles.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

EngineConfig missions(const fs::path& dataDir) {
  EngineConfig c;
  c.dataDir = dataDir;
  c.contentRoot = VANTREL_CONTENT_DIR;
  c.bundle = "missions";
  c.echoLog = false;
  return c;
}

TEST(MissionsShippedNavMesh, ANewGameReadsTheSiteFromTheShippedBakeWhichEqualsAFreshBake) {
  registerGameTypes();
  testing::TempDir dir;
  std::string error;
  Engine game(missions(dir.path));
  ASSERT_TRUE(game.scenes().loadSceneNow("GamePlay", LoadMode::Single, &error)) << error;
  const NavSurface* shipped = game.findObjectOfType<NavSurface>();
  ASSERT_TRUE(shipped && shipped->data());
  EXPECT_TRUE(shipped->fromCache() && !fs::exists(dir.path / "navcache"))
      << "content/missions/navcache has no bake of the current site: run tools/bake-navmeshes";

  // And it is what baking the site now gives.
  auto fresh = NavMeshData::bake(shipped->walkableGeometry(), shipped->bakeSettings(), &error);
  ASSERT_TRUE(fresh) << error;
  EXPECT_EQ(shipped->data()->packedMesh(), fresh->packedMesh());
}

}  // namespace
}  // namespace vantrel
