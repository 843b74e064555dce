// A jointed figure follows its animator: limbs swing and feet fall while walking, the
// figure stands (breathing only) while idle, and each footfall plays the next step clip.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/FigurePose.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/components/ComponentTestEngine.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Transform.h"

namespace vantrel {
namespace {

struct Figure : components_test::QuietEngine {
  GameObject* root = engine.createObject("Worker");
  Animator* animator = root->addComponent<Animator>();
  AudioSource* voice = root->addComponent<AudioSource>();
  Transform* legL = limb("Leg L");
  Transform* legR = limb("Leg R");
  Transform* armL = limb("Arm L");
  FigurePose* pose = nullptr;

  Figure() {
    voice->playOnAwake = false;
    pose = root->addComponent<FigurePose>();
    pose->footsteps = {clip("Step A"), clip("Step B")};
  }
  Transform* limb(const char* name) {
    GameObject* go = engine.createObject(name);
    go->transform().setParent(&root->transform(), false);
    return &go->transform();
  }
  AudioClip* clip(const std::string& name) {
    auto* c = static_cast<AudioClip*>(engine.assets().get(typeOf<AudioClip>(), name));
    c->length = 0.6f;  // longer than a step: playing all through the walk
    return c;
  }
  static float pitch(const Transform* t) {
    float x = t->localEulerAngles().x;
    return x > 180 ? x - 360 : x;
  }
};

TEST(FigurePoseTest, WalkingSwingsTheLimbsAndStepsEveryHalfCycle) {
  Figure f;
  f.frames(30);  // idle: legs together, no steps
  EXPECT_NEAR(Figure::pitch(f.legL), 0, 0.5f);
  EXPECT_EQ(f.pose->steps(), 0);

  f.animator->play("Walk");
  f.frames(66);  // a little over a whole walk cycle: two footfalls
  EXPECT_GT(f.pose->swing(), 20);
  EXPECT_GE(f.pose->steps(), 2);
  EXPECT_LE(f.pose->steps(), 3);
  f.frames(9);  // a quarter into the next cycle: the legs are apart, opposite ways, the arm against the leg
  EXPECT_GT(std::fabs(Figure::pitch(f.legL)), 10);
  EXPECT_NEAR(Figure::pitch(f.legL), -Figure::pitch(f.legR), 0.5f);
  EXPECT_LT(Figure::pitch(f.legL) * Figure::pitch(f.armL), 0);
  EXPECT_TRUE(f.voice->isPlaying());  // the step clips play as one-shots

  f.animator->play("Idle");
  f.frames(60);
  int steps = f.pose->steps();
  f.frames(60);
  EXPECT_EQ(f.pose->steps(), steps);
  EXPECT_LT(f.pose->swing(), 1);
}

TEST(FigurePoseTest, AnAnimatorWithoutStatesIsReadFromTheMotorParameters) {
  Figure f;
  f.animator->setFloat("Walk", 1);
  f.animator->setFloat("Run", 3);
  f.frames(66);
  EXPECT_EQ(f.pose->steps(), 2);  // walking: two steps a second
  f.animator->setFloat("Run", 100);
  f.frames(60);
  EXPECT_GE(f.pose->steps(), 5);  // running: a cycle of 0.62 s, three steps more
  f.animator->setFloat("Walk", 0);
  int steps = f.pose->steps();
  f.frames(60);
  EXPECT_EQ(f.pose->steps(), steps);
}

TEST(FigurePoseTest, AFigureWithoutJointsOrSoundIsLeftAlone) {
  components_test::QuietEngine e;
  GameObject* go = e.engine.createObject("Statue");
  go->addComponent<Animator>()->play("Run");
  FigurePose* pose = go->addComponent<FigurePose>();
  e.frames(60);
  EXPECT_GE(pose->steps(), 3);  // it keeps time, with nothing to move or play
}

}  // namespace
}  // namespace vantrel
