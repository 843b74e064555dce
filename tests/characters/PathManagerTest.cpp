#include <gtest/gtest.h>

#include "characters/GuidanceSite.h"
#include "characters/PathManager.h"
#include "characters/PathTarget.h"
#include "platform/assets/Assets.h"
#include "platform/render/Material.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/ParticleSystem.h"

namespace vantrel {
namespace {

using characters_test::GuidanceSite;

// The GuidanceSite base is built first, so its engine already exists when the member initialisers
// create the guide and fetch the material. The one frame at the end of the constructor runs after
// the fields are set.
struct PathFixture : GuidanceSite {
  GameObject* guide = engine.createObject("Guide");
  Material* material = static_cast<Material*>(engine.assets().get(typeOf<Material>(), "PathLineMaterial"));
  PathManager* pm = nullptr;

  PathFixture() {
    target->addComponent<PathTarget>();
    pm = guide->addComponent<PathManager>();
    pm->pathMaterial = material;
    pm->pathOffset = 0.2f;
    pm->pathWidth = 0.6f;
    frames(1);
  }
  LineRenderer* line() const { return pm->line(); }
  float alpha() const { return material->getFloat("_Alpha"); }
};

// Tests only the wall's centre plane, z = 0. Ends on the same side return early, which also keeps
// the divisor from being zero. From (-4, -5) to (4, 5) in x and z, t = -5 / -10 = 0.5 and x = 0, a
// crossing. The limit of 10.2 asks for a little clearance beyond the wall's end at x = 10.
bool crossesWall(Vector3 a, Vector3 b) {
  if ((a.z < 0) == (b.z < 0)) return false;
  const float t = a.z / (a.z - b.z);
  return std::fabs(a.x + (b.x - a.x) * t) < 10.2f;
}

TEST(PathManagerTest, BeforeTheFirstFrameOneEmptyFlatLineExists) {
  PathFixture f;
  ASSERT_NE(f.line(), nullptr);
  EXPECT_EQ(f.line()->gameObject().name(), "PathLine");
  // The fixture's frame has run but no search has, so the line object is there with no points.
  EXPECT_EQ(f.line()->positionCount(), 0);
  EXPECT_EQ(f.line()->alignment, LineAlignment::TransformZ);
  EXPECT_EQ(f.line()->material.get(), f.material);
  EXPECT_FALSE(f.line()->castShadows);
  EXPECT_FALSE(f.line()->receiveShadows);
  // Either orientation check is enough: the line must lie flat on the ground, since its alignment
  // follows the transform and not the camera.
  EXPECT_TRUE(Vector3::approx(f.line()->transform().forward(), Vector3::down()) ||
              Vector3::approx(f.line()->transform().up(), Vector3::forward()));
  EXPECT_EQ(PathManager::Instance(), f.pm);
}

TEST(PathManagerTest, TheLineLeadsAroundTheWallRaisedByTheOffsetThenFades) {
  PathFixture f;
  f.pm->FindPath();
  LineRenderer* first = f.line();
  ASSERT_NE(first, nullptr);
  const auto& pts = first->positions;
  ASSERT_GE(pts.size(), 3u);  // it has to turn round an end of the wall
  for (size_t i = 1; i < pts.size(); ++i) EXPECT_FALSE(crossesWall(pts[i - 1], pts[i])) << "segment " << i;
  // The ground's top is at y = 0, so the height is the offset alone; the tolerance leaves room for
  // the mesh's own height error.
  for (const Vector3& p : pts) EXPECT_NEAR(p.y, 0.2f, 0.15f);
  EXPECT_LT(Vector3::distance(pts.back(), Vector3(0, 0.2f, 5)), 0.6f);
  EXPECT_FLOAT_EQ(first->startWidth, 0.6f);
  EXPECT_FLOAT_EQ(first->endWidth, 0.6f);
  EXPECT_EQ(f.pm->m_PlayerNode.get(), &f.player->transform());
  EXPECT_FLOAT_EQ(f.alpha(), 0.5f);
  EXPECT_FALSE(f.pm->searchAllowed());

  // A second search while the line shows does nothing.
  f.pm->FindPath();
  EXPECT_EQ(f.line(), first);

  // 114 frames, just short of the point at about 2 s where the fade begins. Ten steps of 0.05 then
  // take alpha from 0.5 to 0 in about half a second.
  f.seconds(1.9f);
  EXPECT_FLOAT_EQ(f.alpha(), 0.5f);
  f.seconds(0.3f);  // 2.2 s: the fade steps down by 0.05 every 0.05 s
  EXPECT_LT(f.alpha(), 0.5f);
  EXPECT_GT(f.alpha(), 0.2f);
  EXPECT_FALSE(f.pm->searchAllowed());
  f.seconds(0.5f);  // 2.7 s: faded out, searches allowed again
  EXPECT_NEAR(f.alpha(), 0.0f, 1e-4f);
  EXPECT_TRUE(f.pm->searchAllowed());
  f.pm->FindPath();
  // Only the address is compared; nothing reads through the old pointer after the new search.
  EXPECT_NE(f.line(), first);
}

TEST(PathManagerTest, AZeroAlphaTakesOneFadeStep) {
  PathFixture f;
  // Set after the fixture's frame, so the values must be picked up by the search or later. With a
  // path time of 1 s the search is still blocked at 60 frames and free by 66, and alpha must not
  // go below 0.
  f.pm->pathAlpha = 0;
  f.pm->pathTime = 1;
  f.pm->FindPath();
  f.seconds(1.0f);
  EXPECT_FALSE(f.pm->searchAllowed());
  f.seconds(0.1f);
  EXPECT_TRUE(f.pm->searchAllowed());
  EXPECT_FLOAT_EQ(f.alpha(), 0.0f);
}

TEST(PathManagerTest, MissingPlayerOrTargetLogsAndChangesNothing) {
  {
    PathFixture f;
    // The lookup goes by tag, so changing it hides the player although the object still exists. A
    // failed search must not block the next one.
    f.player->setTag("Untagged");
    f.pm->FindPath();
    EXPECT_EQ(testing::errors(f.engine), std::vector<std::string>{"Error: No Player TAG Found"});
    EXPECT_TRUE(f.pm->searchAllowed());
    EXPECT_EQ(f.line()->positionCount(), 0);
  }
  {
    // A fresh fixture keeps the first block's error out of this log, which is compared as a whole.
    PathFixture f;
    f.target->setActive(false);
    f.pm->FindPath();
    EXPECT_EQ(testing::errors(f.engine), std::vector<std::string>{"Error: No Path Found"});
    EXPECT_TRUE(f.pm->searchAllowed());
  }
}

TEST(PathManagerTest, AFailedQueryDrawsTheLastCornersAgain) {
  PathFixture f;
  f.pm->FindPath();
  // A copy, so that the comparison below is against the corners as they were before the failed
  // query.
  const std::vector<Vector3> before = f.pm->pathCorners();
  ASSERT_FALSE(before.empty());
  GameObject* far = f.engine.createObject("Far");
  far->transform().setPosition({0, 0, 80});  // off the mesh
  // The ground ends at z = 20, so no route to z = 80 exists. Calling AssignPath directly gets past
  // the block that the first search left in place.
  f.pm->AssignPath(&f.player->transform(), &far->transform());
  EXPECT_EQ(f.pm->pathCorners(), before);
  EXPECT_EQ(f.line()->positions, before);
}

TEST(PathManagerTest, AssignPathWithoutArgumentsUsesTheNodesAndBlocksSearches) {
  PathFixture f;
  // No search has run to fill the nodes, so they are set by hand.
  f.pm->m_PlayerNode = &f.player->transform();
  f.pm->m_TargetNode = &f.target->transform();
  f.pm->AssignPath();
  EXPECT_GE(f.line()->positionCount(), 3);
  EXPECT_FALSE(f.pm->searchAllowed());
  f.pm->DeletePath();
  EXPECT_EQ(f.line(), nullptr);
}

// The follow object runs along the corners while the line is rebuilt from the player.
struct FollowFixture : PathFixture {
  GameObject* follower = engine.createObject("Follower");
  GameObject* trail = engine.createObject("Trail");
  ParticleSystem* particles = nullptr;
  FollowFixture() {
    trail->transform().setParent(&follower->transform(), false);
    particles = trail->addComponent<ParticleSystem>();
    // Playback is kept off and the follower inactive, so that seeing either one on later proves
    // the search started it.
    particles->playOnAwake = false;
    particles->stop();
    follower->setActive(false);
    pm->hasFollowTrail = true;
    pm->followObject = follower;
    pm->followSpeed = 20;
    // Two keys mark a line rebuilt by the follow step, because an untouched line has an empty
    // gradient.
    pm->GradientColor.colorKeys = {{Color::green(), 0}, {Color::blue(), 1}};
    // The line object is set up again so that it finds the trail.
    pm->DeletePath();
    pm->AssignPath(nullptr, nullptr);
  }
};

TEST(PathManagerTest, TheFollowObjectVisitsEveryCornerThenTheTrailStops) {
  FollowFixture f;
  f.pm->FindPath();
  const std::vector<Vector3> corners = f.pm->pathCorners();
  ASSERT_GE(corners.size(), 3u);
  EXPECT_TRUE(f.follower->activeSelf());
  EXPECT_TRUE(f.particles->isPlaying());
  float nearestLast = 1e9f;
  // The limit of 600 frames, 10 s, turns a follow that never ends into a failed expectation
  // instead of a hang.
  for (int i = 0; i < 600 && f.particles->isPlaying(); ++i) {
    f.frames(1);
    // The minimum over the whole run is kept, so the check does not depend on where the object
    // stands when the trail stops.
    nearestLast = std::min(nearestLast, Vector3::distance(f.follower->transform().position(), corners.back()));
    if (f.particles->isPlaying()) {
      // Still running: the line was rebuilt this frame with the gradient.
      EXPECT_EQ(f.line()->colorGradient.colorKeys.size(), 2u);
    }
  }
  EXPECT_FALSE(f.particles->isPlaying());
  EXPECT_LT(nearestLast, 1.0f);
  EXPECT_TRUE(f.follower->activeSelf());
}

TEST(PathManagerTest, WithThePlayerAtTheTargetTheFollowEndsAtOnceAndTheTrailPlaysOn) {
  FollowFixture f;
  f.player->transform().setPosition({0, 0, 5});
  f.pm->FindPath();
  // Start and end coincide, leaving a single corner and no segment to run along. The follow ends
  // without stopping the particles and without rebuilding the line, hence the empty gradient
  // below.
  ASSERT_EQ(f.pm->pathCorners().size(), 1u);
  EXPECT_EQ(f.line()->positionCount(), 1);
  f.frames(3);
  EXPECT_TRUE(f.particles->isPlaying());
  EXPECT_TRUE(f.line()->colorGradient.colorKeys.empty());
}

TEST(PathManagerTest, WithoutTheTrailTheLineKeepsItsDefaultColourAndStaysPut) {
  PathFixture f;
  f.pm->GradientColor.colorKeys = {{Color::red(), 0}};
  f.pm->FindPath();
  LineRenderer* line = f.line();
  // Moving the player would show up as a new line object if the line were still being rebuilt from
  // the player's position.
  f.player->transform().setPosition({-5, 0, -8});
  f.frames(10);
  EXPECT_EQ(f.line(), line);
  EXPECT_TRUE(line->colorGradient.colorKeys.empty());
}

// A line that follows the player: drawn from where the player stands now, to the target
// active now, from the machine when the player is hidden in it, and held at full alpha.
struct TrackFixture : GuidanceSite {
  GameObject* guide = engine.createObject("Guide");
  GameObject* second = engine.createObject("Second");
  GameObject* machine = engine.createObject("Machine");
  Material* material = static_cast<Material*>(engine.assets().get(typeOf<Material>(), "PathLineMaterial"));
  PathManager* pm = nullptr;

  TrackFixture() {
    target->addComponent<PathTarget>();
    second->addComponent<PathTarget>();
    second->transform().setPosition({15, 0, -15});
    second->setActive(false);
    machine->setTag("Vehicle");
    machine->transform().setPosition({-15, 0, -15});
    machine->setActive(false);
    pm = guide->addComponent<PathManager>();
    pm->pathMaterial = material;
    pm->pathWidth = 0.6f;
    pm->followPlayer = true;
    frames(2);
  }
  Vector3 start() const { return pm->line()->positions.front(); }
  Vector3 end() const { return pm->line()->positions.back(); }
};

TEST(PathManagerTest, AFollowingLineStartsWhereverThePlayerIsNowAndGoesToTheActiveTarget) {
  TrackFixture f;
  ASSERT_NE(f.pm->line(), nullptr);
  ASSERT_GE(f.pm->line()->positionCount(), 2);
  EXPECT_LT(Vector3::distance(f.start(), Vector3(0, 0, -5)), 0.6f);
  EXPECT_LT(Vector3::distance(f.end(), Vector3(0, 0, 5)), 0.6f);
  EXPECT_FLOAT_EQ(f.material->getFloat("_Alpha"), 0.5f);

  // The player walks on: the line starts at the new place, not where the search began.
  f.player->transform().setPosition({-12, 0, -10});
  f.seconds(0.3f);
  EXPECT_LT(Vector3::distance(f.start(), Vector3(-12, 0, -10)), 0.6f);

  // The next step's target takes over from the one just reached.
  f.target->setActive(false);
  f.second->setActive(true);
  f.seconds(0.3f);
  EXPECT_LT(Vector3::distance(f.end(), Vector3(15, 0, -15)), 0.6f);

  // In a machine the player is hidden: the line starts at the machine.
  f.player->setActive(false);
  f.machine->setActive(true);
  f.seconds(0.3f);
  EXPECT_LT(Vector3::distance(f.start(), Vector3(-15, 0, -15)), 0.6f);

  // A search neither fades it nor stops the following; with no target it is empty.
  f.pm->FindPath();
  f.seconds(5.0f);
  EXPECT_FLOAT_EQ(f.material->getFloat("_Alpha"), 0.5f);
  f.second->setActive(false);
  f.seconds(0.3f);
  EXPECT_EQ(f.pm->line()->positionCount(), 0);
}

}  // namespace
}  // namespace vantrel
