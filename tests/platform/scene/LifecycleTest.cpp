// Lifecycle calls the game relies on: order on scene load and for behaviours added at run
// time, enable/disable, deactivate/activate, and deferred destroy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Transform.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

using ::testing::ElementsAre;
using vantrel::testing::traced;

// Reports every lifecycle call as "<label>.<call>". Its creation call also reports the
// label of its peer, to show that every object's fields were set before any creation call.
class LifeProbe : public Behaviour {
  // Also declares the reflect function defined below, through which scene files set label and peer
  // by name.
  VANTREL_TYPE(LifeProbe, Behaviour)
 public:
  std::string label = "?";
  // May point to an object that comes later in the scene file, so it can be resolved only once all
  // objects exist.
  Ref<LifeProbe> peer;
  void awake() override {
    say(peer ? "awake peer=" + peer->label : std::string("awake"));
  }
  void onEnable() override { say("onEnable"); }
  void start() override { say("start"); }
  void update() override { say("update"); }
  void onDisable() override { say("onDisable"); }
  void onDestroy() override { say("onDestroy"); }

 private:
  // Writes to the engine's trace, so calls from different objects end up in one ordered list.
  void say(const std::string& what) { testing::trace(engine(), label + "." + what); }
};
VANTREL_DEFINE_TYPE(LifeProbe)
void LifeProbe::reflect(TypeBuilder<LifeProbe>& t) { t.field("label", &LifeProbe::label).field("peer", &LifeProbe::peer); }

// Destroys its target during its first frame tick.
class Destroyer : public Behaviour {
  VANTREL_TYPE(Destroyer, Behaviour)
 public:
  Ref<GameObject> target;
  bool done = false;
  void update() override {
    // The done flag keeps later ticks from asking again, and an empty target is left alone.
    if (done || !target) return;
    done = true;
    engine().destroy(target.get());
    // The lookup runs right after the request and reads the target's name. Both work only because
    // destruction waits for the end of the frame.
    testing::trace(engine(), std::string("destroy requested, found=") + (engine().find(target->name()) ? "yes" : "no"));
  }
};
VANTREL_DEFINE_TYPE(Destroyer)
void Destroyer::reflect(TypeBuilder<Destroyer>& t) { t.field("target", &Destroyer::target); }

class LifecycleTest : public ::testing::Test {
 protected:
  // Types must be registered before a scene is loaded, since the JSON names its components by
  // type.
  void SetUp() override { registerTypes<GameObject, Component, Behaviour, Transform, LifeProbe, Destroyer>(); }
  // Writes the scene file and loads it at once, with no frame in between. ASSERT_TRUE needs a
  // function returning void, so callers get nothing back and look objects up by name.
  void load(const std::string& json) {
    testing::writeFile(dir.path / "content/missions/Life.json", json);
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneNow("Life", LoadMode::Single, &error)) << error;
  }
  // Passes true to find so that inactive objects are found too. The result is null if the object
  // or its probe is missing.
  LifeProbe* probe(const std::string& object) {
    GameObject* go = engine.find(object, true);
    return go ? go->getComponent<LifeProbe>() : nullptr;
  }
  // The directory comes before the engine because the engine's configuration is built from it; it
  // is also destroyed last.
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
};

// A: two probes; B: one probe whose peer is on the later object D; C inactive; D's probe disabled.
constexpr const char* kScene = R"({"objects": [
  {"name": "A", "components": [{"type": "LifeProbe", "label": "a1"}, {"type": "LifeProbe", "label": "a2"}]},
  {"name": "B", "components": [{"type": "LifeProbe", "label": "b1", "peer": {"ref": "D:LifeProbe"}}]},
  {"name": "C", "active": false, "components": [{"type": "LifeProbe", "label": "c1"}]},
  {"name": "D", "components": [{"type": "LifeProbe", "label": "d1", "enabled": false}]}
]})";

TEST_F(LifecycleTest, SceneLoadCreatesAllThenWakesAllThenEnablesAllThenStartsBeforeTheFirstTick) {
  load(kScene);
  // "peer=d1" in b1's awake proves that D already had its label, though D wakes later. All awakes
  // come before the first onEnable. The disabled d1 still wakes but is not enabled, and the
  // inactive c1 gets neither call.
  EXPECT_THAT(traced(engine), ElementsAre("a1.awake", "a2.awake", "b1.awake peer=d1", "d1.awake", "a1.onEnable",
                                          "a2.onEnable", "b1.onEnable"));
  testing::clearTrace(engine);
  engine.frame();
  // Starts wait for the first frame and all run before any update. The second frame shows that
  // they do not repeat.
  EXPECT_THAT(traced(engine),
              ElementsAre("a1.start", "a2.start", "b1.start", "a1.update", "a2.update", "b1.update"));
  testing::clearTrace(engine);
  engine.frame();
  EXPECT_THAT(traced(engine), ElementsAre("a1.update", "a2.update", "b1.update"));
}

TEST_F(LifecycleTest, BehaviourAddedAtRunTimeIsWokenAndEnabledAtOnceAndStartedBeforeItsFirstTick) {
  load(R"({"objects": [{"name": "A"}, {"name": "Off", "active": false}]})");
  engine.frame();
  auto* p = engine.find("A")->addComponent<LifeProbe>();
  // Both calls happen inside addComponent, before the label can be set, so they carry the default
  // "?".
  EXPECT_THAT(traced(engine), ElementsAre("?.awake", "?.onEnable"));
  p->label = "late";
  // The object is inactive, so this probe stays silent, and no "off" line may appear in the frame
  // below.
  engine.find("Off", true)->addComponent<LifeProbe>()->label = "off";  // inactive: nothing yet
  testing::clearTrace(engine);
  engine.frame();
  EXPECT_THAT(traced(engine), ElementsAre("late.start", "late.update"));
}

TEST_F(LifecycleTest, DisablingAndEnablingABehaviourSendsDisableAndEnableButNoSecondStart) {
  load(kScene);
  engine.frame();
  testing::clearTrace(engine);
  // Index 1 is the second probe on the object, as components keep the order of the scene file.
  LifeProbe* a2 = engine.find("A")->getComponents<LifeProbe>()[1];
  a2->setEnabled(false);
  a2->setEnabled(false);  // no second call
  engine.frame();
  a2->setEnabled(true);
  engine.frame();
  // In the first frame a2 is missing. Once enabled again it ticks last, behind b1, instead of
  // returning to its old place: enabling puts a behaviour at the end of the update order. No
  // second a2.start appears.
  EXPECT_THAT(traced(engine), ElementsAre("a2.onDisable", "a1.update", "b1.update", "a2.onEnable", "a1.update",
                                          "b1.update", "a2.update"));
}

TEST_F(LifecycleTest, DisabledBehaviourIsStartedOnlyWhenFirstEnabled) {
  load(kScene);
  engine.frame();
  testing::clearTrace(engine);
  probe("D")->setEnabled(true);
  engine.frame();
  // d1 already woke at load, so only onEnable and start are left. Its start runs before the other
  // probes' updates, because pending starts are handled ahead of all ticks.
  EXPECT_THAT(traced(engine), ElementsAre("d1.onEnable", "d1.start", "a1.update", "a2.update", "b1.update",
                                          "d1.update"));
}

TEST_F(LifecycleTest, DeactivatingAnObjectDisablesItsTreeAndInactiveObjectsReceiveNothing) {
  load(R"({"objects": [
    {"name": "P", "components": [{"type": "LifeProbe", "label": "p"}],
     "children": [{"name": "K", "components": [{"type": "LifeProbe", "label": "k"}]},
                  {"name": "Hidden", "active": false, "components": [{"type": "LifeProbe", "label": "h"}]}]}
  ]})");
  engine.frame();
  testing::clearTrace(engine);
  GameObject* p = engine.find("P");
  p->setActive(false);
  // The calls come inside setActive, parent before child. Hidden was never enabled, so it has
  // nothing to disable.
  EXPECT_THAT(traced(engine), ElementsAre("p.onDisable", "k.onDisable"));
  // The plain search skips K although its own flag is still on, because an ancestor is inactive.
  // Passing true includes it.
  EXPECT_FALSE(engine.find("P/K"));
  EXPECT_TRUE(engine.find("P/K", true));
  testing::clearTrace(engine);
  engine.find("P/Hidden", true)->setActive(true);  // parent still inactive: nothing happens
  engine.frame();
  EXPECT_TRUE(traced(engine).empty());
  // Set back before the parent is activated. Otherwise Hidden would wake together with P, and the
  // check on its first activation below would have nothing left to show.
  engine.find("P/Hidden", true)->setActive(false);
  p->setActive(true);
  engine.frame();
  // Both are enabled again but not started again, since each had its start in the first frame.
  EXPECT_THAT(traced(engine), ElementsAre("p.onEnable", "k.onEnable", "p.update", "k.update"));
  testing::clearTrace(engine);
  // The never-active child gets its creation call only when it first becomes active.
  engine.find("P/Hidden", true)->setActive(true);
  engine.frame();
  // The first activation gives the full sequence: awake and onEnable at once, then start and
  // update in the next frame. h ticks last, as it joined the update order last.
  EXPECT_THAT(traced(engine), ElementsAre("h.awake", "h.onEnable", "h.start", "p.update", "k.update", "h.update"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndTheObjectIsFindableUntilThen) {
  load(R"({"objects": [
    {"name": "Killer", "components": [{"type": "Destroyer", "target": {"ref": "Victim"}}]},
    {"name": "Victim", "components": [{"type": "LifeProbe", "label": "v"}],
     "children": [{"name": "Child", "components": [{"type": "LifeProbe", "label": "c"}]}]},
    {"name": "Asleep", "active": false, "components": [{"type": "LifeProbe", "label": "never"}]}
  ]})");
  // Taken before the destroy, so that they can later show both objects are gone. The child is
  // watched separately because nothing asks for its destruction by name.
  Ref<GameObject> victim(engine.find("Victim"));
  Ref<GameObject> child(engine.find("Victim/Child"));
  testing::clearTrace(engine);
  engine.frame();
  // The victim still ticks in the frame its destruction was asked for, then goes at its end.
  EXPECT_THAT(traced(engine), ElementsAre("v.start", "c.start", "destroy requested, found=yes", "v.update", "c.update",
                                          "v.onDisable", "c.onDisable", "v.onDestroy", "c.onDestroy"));
  // Destroying an object takes its children with it. In the trace above, the whole tree is
  // disabled before the first onDestroy.
  EXPECT_FALSE(victim);
  EXPECT_FALSE(child);
  EXPECT_EQ(engine.find("Victim", true), nullptr);
  testing::clearTrace(engine);
  // A behaviour that never woke gets no destroy call.
  engine.destroy(engine.find("Asleep", true));
  // Asleep never became active, so its probe was never woken and goes silently, yet the object
  // itself is still removed.
  engine.frame();
  EXPECT_TRUE(traced(engine).empty());
  EXPECT_EQ(engine.find("Asleep", true), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsOnScaledTime) {
  load(kScene);
  engine.frame();
  Ref<GameObject> a(engine.find("A"));
  // The delay of 0.5 s equals 30 frames of 1/60 s, counted in scaled time.
  engine.destroy(a.get(), 0.5f);
  engine.time().timeScale = 0;
  // A full second passes on the unscaled clock, twice the delay, so a countdown on that clock
  // would have destroyed A here.
  for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);
  EXPECT_TRUE(a);  // paused: the delay stands still
  engine.time().timeScale = 1;
  // 29 frames stop just short of the delay. The next frame completes it and must destroy A within
  // that same frame.
  for (int i = 0; i < 29; ++i) engine.frame(1.0f / 60);
  EXPECT_TRUE(a);
  engine.frame(1.0f / 60);
  EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  load(kScene);
  engine.frame();
  testing::clearTrace(engine);
  GameObject* a = engine.find("A");
  // Passing a component and not its object limits the destruction to that component.
  engine.destroy(a->getComponents<LifeProbe>()[0]);
  engine.frame();
  // a1 still updates in this frame and is disabled and destroyed at its end. a2 on the same object
  // gets neither call.
  EXPECT_THAT(traced(engine), ElementsAre("a1.update", "a2.update", "b1.update", "a1.onDisable", "a1.onDestroy"));
  ASSERT_EQ(a->getComponents<LifeProbe>().size(), 1u);
  // The search by type now finds the remaining probe, so the destroyed one has left the object's
  // component list.
  EXPECT_EQ(a->getComponent<LifeProbe>()->label, "a2");
}

}  // namespace
}  // namespace vantrel
