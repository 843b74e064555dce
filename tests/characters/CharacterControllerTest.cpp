#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "characters/CharacterFixture.h"
#include "platform/physics/Physics.h"

namespace vantrel {
namespace {

using namespace characters_test;

struct MotorFixture : GuidanceSite {
  Humanoid h;
  explicit MotorFixture(bool withGrounder = true, Vector3 at = {-15, 0, -15})
      : h(addHumanoid(engine, "Walker", at, withGrounder ? standingGrounder(engine) : nullptr)) {
    frames(1);
  }
  // Moves with the same input for `n` frames, as the input relay does every frame.
  void walk(Vector3 move, int n, bool jump = false) {
    for (int i = 0; i < n; ++i) {
      h.motor->Move(move, jump && i == 0);
      engine.frame(1.0f / 60.0f);
    }
  }
  Vector3 pos() const { return h.root->transform().position(); }
  Vector3 flatVelocity() const {
    Vector3 v = h.body->velocity();
    return {v.x, 0, v.z};
  }
};

TEST(CharacterControllerTest, WithoutAGrounderItLogsOnceAndNeverMoves) {
  MotorFixture f(false);
  EXPECT_EQ(testing::errors(f.engine), std::vector<std::string>{"Error: There is No Grounder Assign To this Object"});
  const Vector3 start = f.pos();
  f.walk({0, 0, 1}, 60);
  EXPECT_LT(Vector3::distance(f.pos(), start), 0.05f);
  EXPECT_FALSE(f.h.anim->hasParameter("OnGround"));
}

// Ground speed without root motion: walk below a forward amount of 0.75, the run maximum
// from 0.75 up; the "Run" parameter takes the run amount only above 0.75.
struct SpeedCase {
  const char* name;
  float forward;
  float speed;       // expected ground speed
  float runTarget;   // what "Run" is damped towards
};
const SpeedCase kSpeeds[] = {
    {"a slow walk", 0.5f, 0.5f * 2, 3},
    {"exactly 0.75", 0.75f, 0.75f * 5, 3},
    {"full run", 1.0f, 5, 100},
};

TEST(CharacterControllerTest, GroundSpeedAndRunParameterFollowTheForwardAmount) {
  for (const SpeedCase& c : kSpeeds) {
    SCOPED_TRACE(c.name);
    MotorFixture f;
    f.h.motor->UseRootMotion = false;
    f.walk({0, 0, c.forward}, 90);
    EXPECT_TRUE(f.h.motor->isGrounded());
    EXPECT_NEAR(f.flatVelocity().magnitude(), c.speed, 0.05f);
    EXPECT_NEAR(f.h.anim->getFloat("Run"), c.runTarget, std::fabs(c.runTarget) * 0.1f + 0.1f);
    EXPECT_FLOAT_EQ(f.h.anim->getFloat("Walk"), 1.0f);
    EXPECT_TRUE(f.h.anim->getBool("OnGround"));
    EXPECT_TRUE(f.h.anim->getBool("CanMove"));
    EXPECT_GT(f.pos().z, -15 + c.speed * 1.0f);
  }
}

TEST(CharacterControllerTest, RootMotionGivesTheWalkingStatesSpeed) {
  MotorFixture f;
  f.walk({0, 0, 0.5f}, 90);
  EXPECT_EQ(f.h.anim->currentState(), "Walk");
  EXPECT_NEAR(f.flatVelocity().z, 1.5f, 0.1f);
  f.walk(Vector3::zero(), 30);
  EXPECT_FLOAT_EQ(f.h.anim->getFloat("Walk"), 0.0f);
  EXPECT_NEAR(f.flatVelocity().magnitude(), 0.0f, 0.05f);
}

TEST(CharacterControllerTest, AWallAheadStopsTheAdvanceButNotTheTurn) {
  MotorFixture f(true, {0, 0, -1.2f});  // the wall's face is 0.7 m ahead
  f.h.motor->UseRootMotion = false;
  const Vector3 start = f.pos();
  f.walk({0, 0, 1}, 30);
  EXPECT_FLOAT_EQ(f.h.motor->forwardAmount(), 0.0f);
  EXPECT_FALSE(f.h.anim->getBool("CanMove"));
  EXPECT_LT(Vector3::distance(f.pos(), start), 0.05f);
  // Asked to go right, it turns on the spot (at the stationary rate, the turn in radians).
  f.walk({1, 0, 0}, 30);
  EXPECT_GT(f.h.root->transform().eulerAngles().y, 30.0f);
}

TEST(CharacterControllerTest, JumpingLeavesTheGroundOnceAndFallsBack) {
  MotorFixture f;
  f.walk(Vector3::zero(), 10, true);
  EXPECT_FALSE(f.h.motor->isGrounded());
  EXPECT_EQ(f.h.anim->currentState(), "Jump");
  EXPECT_FALSE(hasFlag(f.h.body->constraints, RigidBodyConstraints::FreezePositionY));
  const float risen = f.pos().y;
  EXPECT_GT(risen, 1.0f);
  // A jump while airborne does nothing.
  f.h.motor->Move(Vector3::zero(), true);
  f.frames(1);
  EXPECT_LT(f.h.body->velocity().y, 12.0f - 1.0f);
  f.walk(Vector3::zero(), 180);
  EXPECT_TRUE(f.h.motor->isGrounded());
  EXPECT_NEAR(f.pos().y, 0.0f, 0.1f);
  EXPECT_TRUE(hasFlag(f.h.body->constraints, RigidBodyConstraints::FreezePositionY));
}

TEST(CharacterControllerTest, WithoutProbeOffsetsItIsNeverGroundedAndTheExtraGravityIsAForce) {
  // The extra gravity, g × (multiplier − 1), is a force: a body of mass 1 falls under 2 g,
  // heavier ones closer to 1 g.
  struct Case {
    float mass;
    float gravities;
  };
  for (const Case c : {Case{1, 2.0f}, Case{2, 1.5f}, Case{60, 1 + 1 / 60.0f}}) {
    SCOPED_TRACE(c.mass);
    testing::TempDir dir;
    Engine engine{testing::configIn(dir)};
    Humanoid h = addHumanoid(engine, "Faller", {0, 50, 0}, grounderNamed(engine, "Empty"));
    h.body->useGravity = true;
    h.body->mass = c.mass;
    for (int i = 0; i < 30; ++i) {
      h.motor->Move(Vector3::zero(), false);
      engine.frame(1.0f / 60.0f);
    }
    EXPECT_FALSE(h.motor->isGrounded());
    // Half a second of falling. The motor runs each frame, a little more often than the
    // physics steps, so the extra part comes out a bit above its share.
    const float plain = 9.81f * 0.5f;
    const float extra = (c.gravities - 1) * plain;
    EXPECT_LT(h.body->velocity().y, -(plain + 0.9f * extra) + 0.05f);
    EXPECT_GT(h.body->velocity().y, -(plain + 1.4f * extra) - 0.05f);
  }
}

TEST(CharacterControllerTest, InteractingHoldsTheCharacterStill) {
  MotorFixture f;
  f.h.anim->setBool("Interacting", true);
  const Vector3 start = f.pos();
  f.walk({0, 0, 1}, 60);
  EXPECT_LT(Vector3::distance(f.pos(), start), 0.05f);
  EXPECT_FLOAT_EQ(f.h.anim->getFloat("Walk"), 0.0f);
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// A bundle's grounder settings come from its file when a character first uses them; a bad
// file says which field is wrong.
TEST(GrounderTest, SettingsComeFromTheBundlesFile) {
  testing::TempDir dir;
  testing::writeFile(dir.path / "content/missions/grounders/Feet.json",
                     R"({"PositionSpeed": 8, "HandleRotation": true, "GroundCheckOffset": [[0, 0, 0.2], [0, 0, -0.2]]})");
  // Bad files, each with the words its one error line must hold.
  const std::vector<std::pair<std::string, std::string>> broken = {
      {R"({"PositionSpeed": 8, "Toes": 3})", "no field \"Toes\""},
      {R"({"GroundCheckOffset": [[0, 0, "x"]]})", "field \"GroundCheckOffset\""},
      {R"({"GroundCheckOffset": [[0, null]]})", "field \"GroundCheckOffset\""},
      {R"({"PositionSpeed": [1, "2"]})", "field \"PositionSpeed\""},
  };
  for (size_t i = 0; i < broken.size(); ++i)
    testing::writeFile(dir.path / ("content/missions/grounders/Broken" + std::to_string(i) + ".json"), broken[i].first);
  Engine engine{testing::configIn(dir)};
  Grounder* feet = characters_test::grounderNamed(engine, "Feet");
  feet->ensureLoaded(engine);
  EXPECT_FLOAT_EQ(feet->PositionSpeed, 8);
  EXPECT_TRUE(feet->HandleRotation);
  ASSERT_EQ(feet->GroundCheckOffset.size(), 2u);
  EXPECT_EQ(feet->GroundCheckOffset[1], Vector3(0, 0, -0.2f));
  EXPECT_TRUE(testing::errors(engine).empty());

  for (size_t i = 0; i < broken.size(); ++i) {
    SCOPED_TRACE(broken[i].first);
    Grounder* bad = characters_test::grounderNamed(engine, "Broken" + std::to_string(i));
    bad->ensureLoaded(engine);
    ASSERT_EQ(testing::errors(engine).size(), i + 1);
    EXPECT_NE(testing::errors(engine)[i].find(broken[i].second), std::string::npos) << testing::errors(engine)[i];
  }

  Grounder* none = characters_test::grounderNamed(engine, "Nowhere");
  none->ensureLoaded(engine);
  EXPECT_TRUE(none->GroundCheckOffset.empty());
  EXPECT_EQ(testing::errors(engine).size(), broken.size());
}

}  // namespace
}  // namespace vantrel
