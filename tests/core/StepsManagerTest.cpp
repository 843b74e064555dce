// Footstep effects on surfaces a scenario cannot easily build: a slope, a foot too high
// above the ground, and the step sound chosen from the whole list.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "support/TestTypes.h"
#include "core/StepTrigger.h"
#include "core/StepsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/components/ComponentTestEngine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace vantrel {
namespace {

using components_test::QuietEngine;
constexpr int kGroundLayer = 8;

struct Footsteps : ::testing::Test {
  QuietEngine q;
  StepsManager* steps = nullptr;
  StepTrigger* foot = nullptr;
  ParticleSystem* tracks = nullptr;
  ParticleSystem* dust = nullptr;
  BoxCollider* other = nullptr;  // what the foot "lands on" when the trigger call is made by hand
  std::vector<std::unique_ptr<AudioClip>> sounds;

  Ref<AudioClip> clip(const char* name) {
    sounds.push_back(std::make_unique<AudioClip>());
    sounds.back()->setName(name);
    return sounds.back().get();
  }

  void SetUp() override {
    registerTestTypes();
    GameObject* root = q.engine.createObject("Walker");
    steps = root->addComponent<StepsManager>();
    steps->GroundLayer = 1 << kGroundLayer;
    for (auto* slot : {&tracks, &dust}) {
      GameObject* fx = q.engine.createObject("Fx");
      fx->transform().setParent(&root->transform());
      *slot = fx->addComponent<ParticleSystem>();
    }
    steps->Tracks = tracks;
    steps->Dust = dust;
    GameObject* f = q.engine.createObject("Foot");
    f->transform().setParent(&root->transform());
    foot = f->addComponent<StepTrigger>();
    other = q.engine.createObject("Pebble")->addComponent<BoxCollider>();
  }
  GameObject* surface(Vector3 at, Vector3 euler) {
    GameObject* g = q.engine.createObject("Ground");
    g->setLayer(kGroundLayer);
    g->addComponent<BoxCollider>()->size = {10, 1, 10};
    g->transform().setPosition(at);
    g->transform().setEulerAngles(euler);
    return g;
  }
  void land(Vector3 footAt) {
    foot->transform().setPosition(footAt);
    foot->onTriggerExit(*other);
    foot->onTriggerEnter(*other);
  }
};

TEST_F(Footsteps, OnASlopeThePrintLiesInThePlaneAtTheFootsOwnPlace) {
  surface({0, 0, 0}, {0, 0, 20});
  foot->transform().setEulerAngles({0, 35, 0});
  land({0.3f, 0.8f, -0.2f});
  ASSERT_EQ(tracks->emittedCount(), 1);
  const float s = std::sin(20 * mathf::kDeg2Rad), c = std::cos(20 * mathf::kDeg2Rad);
  const Vector3 normal{-s, c, 0};
  // The top face: normal . p = 0.5 through the centre at the origin.
  const float hitY = (0.5f - normal.x * 0.3f) / c;
  const Vector3 at = *tracks->lastEmitPosition();
  EXPECT_NEAR(at.x, 0.3f, 1e-4);
  EXPECT_NEAR(at.z, -0.2f, 1e-4);
  EXPECT_NEAR(at.y, hitY + 0.0085f, 1e-4);
  // The print's backward axis stands on the surface normal.
  const Quaternion print = Quaternion::euler(*tracks->lastEmitRotation());
  const Vector3 back = print * Vector3(0, 0, -1);
  EXPECT_NEAR(back.x, normal.x, 1e-3);
  EXPECT_NEAR(back.y, normal.y, 1e-3);
  EXPECT_NEAR(back.z, normal.z, 1e-3);
  // The dust is turned a quarter back about its own x from the print's rotation.
  const Quaternion expectedDust = print * Quaternion::euler(-90, 0, 0);
  EXPECT_GT(std::fabs(Quaternion::dot(dust->transform().rotation(), expectedDust)), 1 - 1e-4f);
  EXPECT_EQ(dust->emittedCount(), 30);
}

TEST_F(Footsteps, AFootMoreThanAMetreAboveTheGroundDoesNothingButStartsTheCooldown) {
  surface({0, -0.5f, 0}, {0, 0, 0});
  steps->clips = {clip("Thud")};
  land({0, 1.01f, 0});
  EXPECT_EQ(tracks->emittedCount(), 0);
  EXPECT_EQ(dust->emittedCount(), 0);
  EXPECT_FALSE(foot->StepAudio->isPlaying());
  EXPECT_TRUE(steps->coolingDown());
  q.frames(15, 0.02f);
  EXPECT_FALSE(steps->coolingDown());
  land({0, 0.99f, 0});
  EXPECT_EQ(tracks->emittedCount(), 1);
  EXPECT_TRUE(foot->StepAudio->isPlaying());
}

TEST_F(Footsteps, HiddenDuringTheCooldownStepsAgainOnceShown) {
  surface({0, -0.5f, 0}, {0, 0, 0});
  GameObject& walker = steps->gameObject();
  land({0, 0.2f, 0});
  ASSERT_EQ(tracks->emittedCount(), 1);
  ASSERT_TRUE(steps->coolingDown());
  // Hidden while the cooldown waits: its task stops with the object.
  walker.setActive(false);
  q.frames(30, 0.02f);
  walker.setActive(true);
  EXPECT_FALSE(steps->coolingDown());
  land({0, 0.2f, 0});
  EXPECT_EQ(tracks->emittedCount(), 2);
  // Shown again while a cooldown still runs (the behaviour alone was switched off and on):
  // that cooldown is kept.
  steps->setEnabled(false);
  steps->setEnabled(true);
  EXPECT_TRUE(steps->coolingDown());
  land({0, 0.2f, 0});
  EXPECT_EQ(tracks->emittedCount(), 2);
  q.frames(15, 0.02f);
  land({0, 0.2f, 0});
  EXPECT_EQ(tracks->emittedCount(), 3);
}

TEST_F(Footsteps, TheSoundIsDrawnFromTheWholeList) {
  surface({0, -0.5f, 0}, {0, 0, 0});
  for (const char* name : {"A", "B", "C"}) steps->clips.push_back(clip(name));
  std::set<std::string> heard;
  for (int i = 0; i < 60; ++i) {
    land({0, 0.2f, 0});
    ASSERT_TRUE(foot->StepAudio->clip);
    heard.insert(foot->StepAudio->clip->name());
    q.frames(15, 0.02f);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"A", "B", "C"}));
  // A foot without a manager above it does nothing at all.
  GameObject* stray = q.engine.createObject("Stray");
  auto* lone = stray->addComponent<StepTrigger>();
  EXPECT_EQ(lone->stepsManager(), nullptr);
  lone->onTriggerEnter(*other);
  EXPECT_TRUE(lone->HasTrack());
}

}  // namespace
}  // namespace vantrel
