// Copies of live object trees: fields set before the copy wakes, children and their active
// flags, the template left as it was.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/components/ComponentTestEngine.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/ParticleSystem.h"
#include "platform/registry/EngineTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/runtime/Instantiate.h"

namespace vantrel {
namespace {

using components_test::QuietEngine;

// The template is inactive only through its parent: Dust keeps its own active flag on, so the same
// object copied under the active Walker is live at once, while Puff, switched off itself, must
// stay off in the copy.
TEST(InstantiateTest, CopiesAnInactiveTemplateLiveUnderAParentWithItsSettings) {
  QuietEngine q;
  registerEngineTypes();
  GameObject* templates = q.engine.createObject("Templates");
  templates->setActive(false);
  GameObject* dust = q.engine.createObject("Dust");
  dust->transform().setParent(&templates->transform(), false);
  dust->setTag("Fx");
  dust->setLayer(5);
  dust->transform().setLocalPosition({0, 0.3f, 1});
  dust->transform().setLocalScale({2, 2, 2});
  auto* ps = dust->addComponent<ParticleSystem>();
  // Set to false so the copy can show the order of work: if its fields were filled in only after
  // it woke, it would wake with whatever value a new component has, not this one.
  ps->playOnAwake = false;
  ps->duration = 2.5f;
  auto* sound = dust->addComponent<AudioSource>();
  sound->setVolume(0.25f);
  sound->setEnabled(false);
  GameObject* puff = q.engine.createObject("Puff");
  puff->transform().setParent(&dust->transform(), false);
  puff->setActive(false);

  GameObject* walker = q.engine.createObject("Walker");
  walker->transform().setPosition({10, 0, 0});
  // Dust's local position (0, 0.3, 1) is kept under the new parent, and Walker stands at (10, 0,
  // 0) without rotation or scaling, so the copy's world position comes to (10, 0.3, 1).
  GameObject* copy = instantiate(*dust, &walker->transform());

  ASSERT_NE(copy, dust);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->name(), "Dust");
  EXPECT_EQ(copy->tag(), "Fx");
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->transform().parent(), &walker->transform());
  EXPECT_EQ(copy->transform().position(), Vector3(10, 0.3f, 1));
  EXPECT_EQ(copy->transform().localScale(), Vector3(2, 2, 2));
  auto* psCopy = copy->getComponent<ParticleSystem>();
  ASSERT_NE(psCopy, nullptr);
  EXPECT_FLOAT_EQ(psCopy->duration, 2.5f);
  EXPECT_FALSE(psCopy->isPlaying()) << "playOnAwake was copied before the copy woke";
  auto* soundCopy = copy->getComponent<AudioSource>();
  ASSERT_NE(soundCopy, nullptr);
  EXPECT_FLOAT_EQ(soundCopy->volume(), 0.25f);
  EXPECT_FALSE(soundCopy->enabled());
  ASSERT_EQ(copy->transform().childCount(), 1);
  EXPECT_FALSE(copy->transform().child(0)->gameObject().activeSelf());
  // The template stays where and as it was.
  EXPECT_EQ(dust->transform().parent(), &templates->transform());
  EXPECT_FALSE(dust->activeInHierarchy());
  // Emitting from the copy must leave the template's count at 0, which shows that the two particle
  // systems share no running state.
  psCopy->emit(3);
  EXPECT_EQ(ps->emittedCount(), 0);
}

}  // namespace
}  // namespace vantrel
