/*
 * Bakes a navigation mesh through a NavSurface and checks what path and position queries make of
 * it. Most tests take a NavSite, whose surface is already baked when the test body starts, and
 * query it through the NavMesh functions, which find the mesh by way of the engine. Queries answer
 * from the last bake, so a test that changes the geometry or the voxel size calls BuildNavMesh
 * before looking at the result. Failed bakes are judged by the errors in the engine's log.
 */
#include <gtest/gtest.h>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavTestSite.h"

namespace vantrel {
namespace {

using nav_test::NavSite;

TEST(NavMeshTest, TheSurfaceBakesItsObjectAndChildrenWhenCreated) {
  NavSite s;
  ASSERT_NE(s.surface->data(), nullptr);
  EXPECT_GT(s.surface->data()->polygonCount(), 0);
  EXPECT_TRUE(testing::errors(s.engine).empty());
}

// Path queries on the site: around the wall, into the closed pen, off the mesh.
struct PathCase {
  // A partial route counts as found: only Invalid goes with false here, so status must be read to
  // learn whether the target was reached.
  const char* name;
  Vector3 from, to;
  bool found;
  NavPathStatus status;
};

const PathCase kPathCases[] = {
    {"around the wall", {0, 0, -5}, {0, 0, 5}, true, NavPathStatus::Complete},
    {"straight across open ground", {-15, 0, -15}, {-15, 0, 15}, true, NavPathStatus::Complete},
    {"into the closed pen", {0, 0, -5}, {15, 0, 15}, true, NavPathStatus::Partial},
    {"to a point off the mesh", {0, 0, -5}, {0, 0, 60}, false, NavPathStatus::Invalid},
    {"from a point off the mesh", {60, 0, 0}, {0, 0, 5}, false, NavPathStatus::Invalid},
};

TEST(NavMeshTest, PathQueriesGiveCornersAndStatus) {
  NavSite s;
  for (const PathCase& c : kPathCases) {
    SCOPED_TRACE(c.name);
    NavMeshPath path;
    EXPECT_EQ(NavMesh::calculatePath(s.engine, c.from, c.to, NavMesh::AllAreas, path), c.found);
    EXPECT_EQ(path.status, c.status);
    if (!c.found) {
      // The remaining checks call front() and back(), which are undefined on an empty list.
      EXPECT_TRUE(path.corners.empty());
      continue;
    }
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_LT(Vector3::distance(path.corners.front(), c.from), 0.5f);
    for (size_t i = 1; i < path.corners.size(); ++i)
      EXPECT_FALSE(nav_test::crossesWall(path.corners[i - 1], path.corners[i], 0.3f)) << "segment " << i;
    float toTarget = Vector3::distance(path.corners.back(), c.to);
    if (c.status == NavPathStatus::Complete) {
      EXPECT_LT(toTarget, 0.5f);
    } else {
      EXPECT_GT(toTarget, 3.0f);  // it stops outside the pen's walls
    }
  }
}

TEST(NavMeshTest, APathAroundTheWallGoesPastItsEnd) {
  NavSite s;
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::calculatePath(s.engine, {0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
  // A start, at least one bend and an end. The shortest detour, from (0, -5) by (10, 0) to (0, 5),
  // is 2 * sqrt(125), about 22.4 m.
  ASSERT_GE(path.corners.size(), 3u);
  // Straight through would be 10 m; round either end of the 20 m wall it is over 22 m.
  EXPECT_GT(nav_test::pathLength(path.corners), 22.0f);
  bool pastAnEnd = false;
  // Either end will do, as both detours are equally long. The route's own ends, at z = -5 and 5,
  // cannot satisfy the z test.
  for (Vector3 p : path.corners) pastAnEnd |= std::fabs(p.x) > 10.2f && std::fabs(p.z) < 1.5f;
  EXPECT_TRUE(pastAnEnd);
  // No area bit set: nothing is walkable.
  EXPECT_FALSE(NavMesh::calculatePath(s.engine, {0, 0, -5}, {0, 0, 5}, 0, path));
}

TEST(NavMeshTest, SamplePositionFindsTheNearestMeshPointWithinTheDistance) {
  NavSite s;
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::samplePosition(s.engine, {3, 1.5f, -6}, 2, NavMesh::AllAreas, hit));
  EXPECT_NEAR(hit.position.x, 3, 0.05f);
  EXPECT_NEAR(hit.position.y, 0, 0.2f);
  EXPECT_NEAR(hit.position.z, -6, 0.05f);
  EXPECT_NEAR(hit.distance, 1.5f, 0.2f);
  // The height alone, 5 m above the ground, exceeds the 2 m limit; the query above was only 1.5 m
  // up.
  EXPECT_FALSE(NavMesh::samplePosition(s.engine, {3, 5, -6}, 2, NavMesh::AllAreas, hit));
  EXPECT_FALSE(hit.hit);
  // Inside the wall's footprint (grown by the agent radius) there is no mesh.
  ASSERT_TRUE(NavMesh::samplePosition(s.engine, {0, 0, 0.2f}, 3, NavMesh::AllAreas, hit));
  EXPECT_GT(std::fabs(hit.position.z), 0.9f);
}

TEST(NavMeshTest, ASurfaceWithoutGeometrySaysSoAndQueriesFindNothing) {
  testing::TempDir dir;
  Engine engine(testing::configIn(dir));
  engine.createObject("Empty")->addComponent<NavSurface>();
  // The whole list is compared, so a second error would fail this too.
  EXPECT_EQ(testing::errors(engine),
            std::vector<std::string>{"Error: NavSurface 'Empty': no navigation mesh: no geometry to bake"});
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::calculatePath(engine, {0, 0, 0}, {1, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
}

TEST(NavMeshTest, RebakingPicksUpMovedGeometryAndInactiveObjectsAreLeftOut) {
  NavSite s;
  GameObject* wall = s.engine.find("Site/Wall");
  ASSERT_NE(wall, nullptr);
  wall->setActive(false);
  // The site's first bake included the wall, so its mesh keeps the detour until this rebuild.
  s.surface->BuildNavMesh();
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::calculatePath(s.engine, {0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.corners.size(), 2u);  // straight through where the wall stood
  EXPECT_NEAR(nav_test::pathLength(path.corners), 10, 0.3f);
}

TEST(NavMeshTest, AVoxelGridPastTheBoundIsRefusedBeforeAnythingIsAllocated) {
  NavSite s;
  struct Case {
    float voxelSize;
    std::string why;
  };
  // At 0.005 m, 40 m of ground takes 8000 cells a side, within the 8192 limit, but 64,000,000 in
  // total, which is too many. At 1e-30 m the side count is beyond any 64-bit integer, yet the
  // message must still print it.
  const Case cases[] = {
      {0.005f,
       "the voxel grid would be 8000 x 8000 cells of 0.005 m (at most 4194304 cells, 8192 a side); use a larger "
       "voxelSize"},
      {1e-30f,
       "the voxel grid would be 4e+31 x 4e+31 cells of 1e-30 m (at most 4194304 cells, 8192 a side); use a larger "
       "voxelSize"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.voxelSize);
    // Without this, the previous case's error would still be in the list compared below.
    s.engine.log().clear();
    s.surface->voxelSize = c.voxelSize;
    s.surface->BuildNavMesh();
    // A refused bake also drops the mesh the surface had before.
    EXPECT_EQ(s.surface->data(), nullptr);
    EXPECT_EQ(testing::errors(s.engine), std::vector<std::string>{"Error: NavSurface 'Site': no navigation mesh: " + c.why});
  }
  // A fine grid within the bound still bakes.
  s.engine.log().clear();
  // 40 m / 0.05 m gives 800 cells a side, 640,000 in all. The same surface must recover after its
  // refusals.
  s.surface->voxelSize = 0.05f;
  s.surface->BuildNavMesh();
  EXPECT_NE(s.surface->data(), nullptr);
  EXPECT_TRUE(testing::errors(s.engine).empty());
}

}  // namespace
}  // namespace vantrel
