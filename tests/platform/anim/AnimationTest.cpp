// Named clips: Play moves the object through its keyframes on scaled time, `clip` names
// the clip last played, an unknown name changes nothing.
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/registry/EngineTypes.h"
#include "platform/scene/Transform.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

AnimationClipData clip(const char* name, AnimationProperty p, std::vector<AnimationKey> keys) {
  AnimationClipData c;
  c.name = name;
  c.property = p;
  c.keys = std::move(keys);
  return c;
}

struct Clips : ::testing::Test {
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  GameObject* panel = nullptr;
  Animation* anim = nullptr;
  void SetUp() override {
    registerEngineTypes();
    panel = engine.createObject("Panel");
    anim = panel->addComponent<Animation>();
    anim->clips.push_back(clip("Dialog up", AnimationProperty::localPosition,
                               {{0, Vector3(0, -8, 0)}, {0.5f, Vector3(0, 0, 0)}}));
    anim->clips.push_back(clip("Dialog Down", AnimationProperty::localPosition,
                               {{0, Vector3(0, 0, 0)}, {0.25f, Vector3(0, -2, 0)}, {0.5f, Vector3(0, -8, 0)}}));
    anim->clips.push_back(clip("Grow", AnimationProperty::localScale, {{0, Vector3(1, 1, 1)}, {1, Vector3(2, 2, 2)}}));
  }
  // Steps in frames of 0.05 s. The 1e-4 margin absorbs the rounding of the summed t, so run(0.25f)
  // gives five frames and not a sixth.
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine.frame(0.05f);
  }
};

TEST_F(Clips, PlayRunsTheKeysAndRemembersTheClip) {
  EXPECT_EQ(anim->clip(), "");
  EXPECT_FALSE(anim->isPlaying());
  ASSERT_TRUE(anim->Play("Dialog up"));
  EXPECT_EQ(panel->transform().localPosition(), Vector3(0, -8, 0));  // the first key at once
  run(0.25f);
  // 0.25 s is half of the 0.5 s between the two keys, so y is halfway from -8 to 0.
  EXPECT_NEAR(panel->transform().localPosition().y, -4, 1e-3);
  EXPECT_TRUE(anim->isPlaying());
  // Takes the clip to 0.75 s, past its last key at 0.5 s, so the position must rest exactly on
  // that key.
  run(0.5f);
  EXPECT_EQ(panel->transform().localPosition(), Vector3(0, 0, 0));
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(anim->clip(), "Dialog up");
}

TEST_F(Clips, APlayReplacesTheRunningClipAndKeysInterpolatePiecewise) {
  anim->Play("Dialog up");
  run(0.1f);
  anim->Play("Dialog Down");
  run(0.35f);
  // The new clip starts from its own zero: 0.35 s lies 0.1 s into the 0.25 s stretch from -2 to
  // -8, a fraction of 0.4, which gives -4.4.
  EXPECT_NEAR(panel->transform().localPosition().y, -2 - 6 * 0.4f, 1e-3);
  EXPECT_EQ(anim->clip(), "Dialog Down");
}

TEST_F(Clips, ScaleClipsAndFrozenTime) {
  anim->Play("Grow");
  // Ten frames at scale 0 leave the clip on its first key. Had they counted, the later half second
  // would end at 2 instead of 1.5.
  engine.time().timeScale = 0;
  run(0.5f);
  EXPECT_EQ(panel->transform().localScale(), Vector3(1, 1, 1));
  engine.time().timeScale = 1;
  run(0.5f);
  EXPECT_NEAR(panel->transform().localScale().x, 1.5f, 1e-3);
}

TEST_F(Clips, AnUnknownClipChangesNothing) {
  anim->Play("Dialog up");
  // "Dialog" begins the names of two clips, so this shows that the whole name has to match.
  EXPECT_FALSE(anim->Play("Dialog"));
  EXPECT_EQ(anim->clip(), "Dialog up");
  EXPECT_TRUE(anim->isPlaying());
  bool found = false;
  for (auto& line : engine.log().lines()) found = found || line == "Animation on 'Panel': no clip named 'Dialog'";
  EXPECT_TRUE(found);
}

TEST_F(Clips, ReadByNameAsScenesAndScenariosDo) {
  const TypeInfo* t = typeOf<Animation>();
  // In C++ clip and isPlaying are methods, but reflection lists them as fields, while Play is an
  // operation.
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->field("clip"), nullptr);
  ASSERT_NE(t->field("isPlaying"), nullptr);
  ASSERT_NE(t->operation("Play"), nullptr);
}

}  // namespace
}  // namespace vantrel
