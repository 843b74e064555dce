// Scene files: every kind of field a scene sets, prefab instances with overrides, and
// the one clear error a bad file gives while the open scenes stay as they were.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/Asset.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Prefab.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/SceneManager.h"
#include "platform/events/SceneEvent.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Transform.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

// The values leave gaps on purpose of the checks below: a 5 in a file can only mean High by value,
// not by position.
enum class LoadGear { Low = 1, High = 5 };

class LoadSprite : public Asset {
  VANTREL_TYPE(LoadSprite, Asset)
};
VANTREL_DEFINE_TYPE(LoadSprite)
void LoadSprite::reflect(TypeBuilder<LoadSprite>&) {}

// width starts at 3 so that an empty {} in a file can be seen to build a lane with its defaults.
struct LoadLane {
  VANTREL_RECORD(LoadLane)
  float width = 3;
  std::vector<int> marks;
};
void LoadLane::reflect(TypeBuilder<LoadLane>& t) { t.field("width", &LoadLane::width).field("marks", &LoadLane::marks); }

// One field for each kind of value a scene file can set, plus secret, which it may not set, and
// hits, which is left out of reflection and records calls to Hit.
class LoadProbe : public Behaviour {
  VANTREL_TYPE(LoadProbe, Behaviour)
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string text;
  Vector3 offset;
  Color tint;
  LoadGear gear = LoadGear::Low;
  std::vector<LoadLane> lanes;
  std::vector<std::shared_ptr<LoadLane>> spares;  // slots that may be empty
  Ref<GameObject> other;
  Ref<LoadProbe> peer;
  LoadSprite* sprite = nullptr;
  SceneEvent onHit;
  int secret = 0;
  int hits = 0;
  // Adds rather than assigns, so a call made twice would show in the total.
  void Hit(int n) { hits += n; }
};
VANTREL_DEFINE_TYPE(LoadProbe)
void LoadProbe::reflect(TypeBuilder<LoadProbe>& t) {
  // The names and numbers repeat LoadGear by hand, so a change to the enum has to be made here
  // too.
  t.enumType<LoadGear>("LoadGear", {{"Low", 1}, {"High", 5}});
  t.field("count", &LoadProbe::count).field("speed", &LoadProbe::speed).field("flag", &LoadProbe::flag);
  t.field("text", &LoadProbe::text).field("offset", &LoadProbe::offset).field("tint", &LoadProbe::tint);
  t.field("gear", &LoadProbe::gear).field("lanes", &LoadProbe::lanes).field("other", &LoadProbe::other);
  t.field("spares", &LoadProbe::spares);
  t.field("peer", &LoadProbe::peer).field("sprite", &LoadProbe::sprite).field("onHit", &LoadProbe::onHit);
  // Registered but private: a file naming it gets "cannot be set from a scene file" instead of
  // "unknown field".
  t.privateField("secret", &LoadProbe::secret);
  // The string is the name that event calls in the JSON use as "op".
  t.op("Hit", &LoadProbe::Hit);
}

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration comes before any load, since the loader finds component types by the names in
    // the file.
    registerTypes<GameObject, Component, Behaviour, Transform, LoadProbe, LoadSprite>();
    // Crate refers to its own child as plain "Lid", without the root's name. The tests use this to
    // show that a reference inside a prefab is resolved within each instance.
    testing::writeFile(bundle() / "prefabs/Crate.json", R"({"name": "Crate", "tag": "Box",
      "components": [{"type": "LoadProbe", "count": 1, "other": {"ref": "Lid"}}],
      "children": [{"name": "Lid", "position": [0, 1, 0], "components": [{"type": "LoadProbe", "count": 2}]}]})");
    // Two different faults: Broken is cut off and cannot be parsed, while BadField is valid JSON
    // with a string where an integer belongs.
    testing::writeFile(bundle() / "prefabs/Broken.json", "{\"name\": ");
    testing::writeFile(bundle() / "prefabs/BadField.json",
                       R"({"components": [{"type": "LoadProbe", "count": "many"}]})");
  }
  std::filesystem::path bundle() const { return dir.path / "content/missions"; }
  // Writes the JSON into the bundle folder and loads it at once by its bare name, so a test sees
  // the finished result on return. Reusing a name overwrites the earlier file.
  bool load(const std::string& name, const std::string& json, std::string* error = nullptr,
            LoadMode mode = LoadMode::Single) {
    testing::writeFile(bundle() / (name + ".json"), json);
    return engine.scenes().loadSceneNow(name, mode, error);
  }
  // Passing true also finds inactive objects. The result is null when the object or its probe is
  // absent; with several probes on one object it is the first.
  LoadProbe* probe(const std::string& path) {
    GameObject* go = engine.find(path, true);
    return go ? go->getComponent<LoadProbe>() : nullptr;
  }
  // Declared before engine, whose configuration is made from it, and so also destroyed after it.
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
};

TEST_F(SceneLoaderTest, SetsEveryKindOfFieldAndWiresReferencesAndEvents) {
  std::string error;
  // Road's peer names Target, which stands later in the file, so references can only be settled
  // once all the objects exist. Target also sets "enabled", a field LoadProbe does not list itself
  // but has from Behaviour.
  ASSERT_TRUE(load("Full", R"({"objects": [
    {"name": "Road", "tag": "Street", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "LoadProbe", "count": 3, "speed": 2, "flag": true, "text": "hello", "offset": [1, 0, -1],
                     "tint": [1, 0.5, 0], "gear": "High", "lanes": [{"width": 4, "marks": [1, 2]}, {}],
                     "spares": [null, {"width": 6}, {}],
                     "other": {"ref": "Road/Sign"}, "peer": {"ref": "Target:LoadProbe"}, "sprite": "arrow",
                     "onHit": [{"target": "Target", "component": "LoadProbe", "op": "Hit", "arg": 4},
                               {"target": "Road/Sign", "op": "SetActive", "arg": false}]},
                    {"type": "Transform", "localScale": [3, 3, 3]}],
     "children": [{"name": "Sign", "position": [0, 1, 0]}]},
    {"name": "Target", "components": [{"type": "LoadProbe", "gear": 5, "enabled": false, "other": null}]},
    {"name": "Hidden", "active": false}
  ]})", &error)) << error;
  GameObject* road = engine.find("Road");
  ASSERT_TRUE(road);
  EXPECT_EQ(road->tag(), "Street");
  EXPECT_EQ(road->layer(), 8);
  EXPECT_TRUE(approx(road->transform().position(), Vector3(1, 2, 3)));
  EXPECT_TRUE(approx(road->transform().localEulerAngles(), Vector3(0, 90, 0)));
  // The scale of 3 also carries into the Sign check below: its local height of 1 becomes 3, and 2
  // + 3 gives y = 5. Turning about the y axis does not move a point lying on it.
  EXPECT_TRUE(approx(road->transform().localScale(), Vector3(3, 3, 3)));  // the Transform entry comes later
  // The child's position is local to its rotated, scaled parent.
  EXPECT_TRUE(approx(engine.find("Road/Sign")->transform().position(), Vector3(1, 5, 3), 1e-4f));
  LoadProbe* p = probe("Road");
  EXPECT_EQ(p->count, 3);
  EXPECT_FLOAT_EQ(p->speed, 2);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->text, "hello");
  EXPECT_TRUE(approx(p->offset, Vector3(1, 0, -1)));
  EXPECT_FLOAT_EQ(p->tint.g, 0.5f);
  // The file gives three numbers for the tint, so alpha falls back to 1.
  EXPECT_FLOAT_EQ(p->tint.a, 1);
  EXPECT_EQ(p->gear, LoadGear::High);
  ASSERT_EQ(p->lanes.size(), 2u);
  EXPECT_FLOAT_EQ(p->lanes[0].width, 4);
  EXPECT_EQ(p->lanes[0].marks, (std::vector<int>{1, 2}));
  // The second lane was written as {}, so it keeps the default width and not the 4 of the lane
  // before it.
  EXPECT_FLOAT_EQ(p->lanes[1].width, 3);
  ASSERT_EQ(p->spares.size(), 3u);  // null is an empty slot; an object fills one
  EXPECT_FALSE(p->spares[0]);
  ASSERT_TRUE(p->spares[1] && p->spares[2]);
  EXPECT_FLOAT_EQ(p->spares[1]->width, 6);
  EXPECT_FLOAT_EQ(p->spares[2]->width, 3);
  EXPECT_EQ(p->other.get(), engine.find("Road/Sign"));
  // "Target:LoadProbe" names an object and then a component on it, where a plain path gives the
  // object.
  EXPECT_EQ(p->peer.get(), probe("Target"));
  ASSERT_TRUE(p->sprite);
  EXPECT_EQ(p->sprite->name(), "arrow");
  LoadProbe* target = probe("Target");
  // Target gave the gear as the number 5, Road as the name "High"; both forms arrive at the same
  // value.
  EXPECT_EQ(target->gear, LoadGear::High);
  EXPECT_FALSE(target->enabled());
  // Without the second argument find passes over inactive objects, which tells "loaded but
  // inactive" from "not loaded".
  EXPECT_FALSE(engine.find("Hidden"));
  EXPECT_TRUE(engine.find("Hidden", true));

  // Both calls are made in one invoke. Hit adds 4 even though Target's probe is disabled, and
  // SetActive, written without a component, acts on the object itself and hides Sign from the
  // plain find below.
  p->onHit.invoke();
  EXPECT_EQ(target->hits, 4);
  EXPECT_FALSE(engine.find("Road/Sign"));
}

TEST_F(SceneLoaderTest, PrefabInstancesTakeOverridesAndExtraChildren) {
  std::string error;
  // Crate1 uses each way to change an instance: keys on the placing entry, overrides by path
  // inside the prefab ("." is its root), an added component and an added child. Crate2 uses none
  // and serves as the comparison.
  ASSERT_TRUE(load("Yard", R"({"objects": [
    {"name": "Target"},
    {"name": "Crate1", "prefab": "Crate", "position": [5, 0, 0], "tag": "Special",
     "overrides": {".": {"LoadProbe": {"count": 10, "other": {"ref": "Target"}}},
                   "Lid": {"LoadProbe": {"count": 20}, "Transform": {"localPosition": [0, 2, 0]}}},
     "components": [{"type": "LoadProbe", "other": {"ref": "Target"}, "peer": {"ref": "Crate1/Lid:LoadProbe"}}],
     "children": [{"name": "Extra", "components": [{"type": "LoadProbe", "peer": {"ref": "Crate1/Lid:LoadProbe"}}]}]},
    {"name": "Crate2", "prefab": "Crate"}
  ]})", &error)) << error;
  LoadProbe* c1 = probe("Crate1");
  LoadProbe* c2 = probe("Crate2");
  ASSERT_TRUE(c1 && c2);
  EXPECT_EQ(engine.find("Crate1")->tag(), "Special");
  EXPECT_EQ(engine.find("Crate2")->tag(), "Box");
  // The root now carries two probes and getComponent gives the first, the prefab's own, so this
  // reads the override.
  EXPECT_EQ(c1->count, 10);
  EXPECT_EQ(c1->other.get(), engine.find("Target"));  // an override's reference is the scene's
  EXPECT_EQ(probe("Crate1/Lid")->count, 20);
  // The override replaces Lid's local height of 1 with 2, and the parent stands at x = 5, giving
  // (5, 2, 0).
  EXPECT_TRUE(approx(engine.find("Crate1/Lid")->transform().position(), Vector3(5, 2, 0)));
  // Crate2 is built after the overrides were applied to Crate1, so finding the prefab's own values
  // here shows that they changed one instance and not the prefab.
  EXPECT_EQ(c2->count, 1);
  EXPECT_EQ(c2->other.get(), engine.find("Crate2/Lid"));  // a prefab's own reference stays inside it
  EXPECT_EQ(probe("Crate2/Lid")->count, 2);
  EXPECT_EQ(probe("Crate1/Extra")->peer.get(), probe("Crate1/Lid"));
  // A component added on the placing entry uses the scene's paths too.
  auto added = engine.find("Crate1")->getComponents<LoadProbe>();
  // The prefab's probe comes first and the added one second; the size is asserted because index 1
  // is read next.
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[1]->other.get(), engine.find("Target"));
  EXPECT_EQ(added[1]->peer.get(), probe("Crate1/Lid"));
}

// Each kind of fault in a file: exactly one error line that names the file, the object and
// the field; the scene that was open stays open and nothing of the bad file is loaded.
TEST_F(SceneLoaderTest, EachKindOfBadFileGivesOneClearErrorAndLeavesNothingLoaded) {
  struct Case {
    const char* what;
    const char* json;
    std::string error;  // after "<file>: "; a trailing '*' matches any rest of the line
  };
  const std::string prefabs = (bundle() / "prefabs").string();
  // An object is named by its full path, as in 'A/Kid', and a field by its indices, as in
  // 'lanes[0].marks[1]'. The \n in the raw string is a JSON escape that the parser turns into a
  // real line break; the message shows '?' instead, which keeps the error on one line.
  const Case cases[] = {
      {"not JSON", R"({"objects": [ {"name": "A"} )", "not valid JSON: *"},
      {"a number no double holds", R"({"objects": [{"name": "A", "layer": 1e400}]})", "not valid JSON: *"},
      {"not a scene", R"([1, 2])", "a scene file holds an object with an \"objects\" array"},
      {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", "object 'A': unknown key 'colour'"},
      {"control characters from the file", R"({"objects": [{"name": "A\nB", "col\nour": 1}]})",
       "object 'A?B': unknown key 'col?our'"},
      {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "object 'A': unknown component type 'Nope'"},
      {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "speedz": 1}]}]})",
       "object 'A': field 'LoadProbe.speedz': unknown field"},
      {"private field", R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "secret": 1}]}]})",
       "object 'A': field 'LoadProbe.secret': cannot be set from a scene file"},
      {"wrong value type",
       R"({"objects": [{"name": "A", "children": [{"name": "Kid", "components": [{"type": "LoadProbe", "count": "three"}]}]}]})",
       "object 'A/Kid': field 'LoadProbe.count': expected an integer, got string"},
      {"wrong vector", R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "offset": [1, 2]}]}]})",
       "object 'A': field 'LoadProbe.offset': expected [x, y, z], got array"},
      {"unknown enum name", R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "gear": "Reverse"}]}]})",
       "object 'A': field 'LoadProbe.gear': unknown value \"Reverse\" of LoadGear"},
      {"unknown field in a nested record",
       R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "lanes": [{"width": 1}, {"bogus": 2}]}]}]})",
       "object 'A': field 'LoadProbe.lanes[1].bogus': unknown field"},
      {"wrong type in an array",
       R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "lanes": [{"marks": [1, "x"]}]}]}]})",
       "object 'A': field 'LoadProbe.lanes[0].marks[1]': expected an integer, got string"},
      {"dangling reference",
       R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "other": {"ref": "Nobody"}}]}]})",
       "object 'A': field 'LoadProbe.other': dangling reference 'Nobody'"},
      {"dangling component reference",
       R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "peer": {"ref": "B:LoadProbe"}}]}, {"name": "B"}]})",
       "object 'A': field 'LoadProbe.peer': dangling reference 'B:LoadProbe': no component LoadProbe"},
      {"reference not written as one",
       R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "other": "B"}]}, {"name": "B"}]})",
       "object 'A': field 'LoadProbe.other': expected a reference {\"ref\": \"Path\"}, got string"},
      {"event call to a dangling target",
       R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "onHit": [{"target": "Ghost", "op": "SetActive", "arg": true}]}]}]})",
       "object 'A': field 'LoadProbe.onHit': dangling reference 'Ghost'"},
      {"event call to an unknown operation",
       R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "onHit": [{"target": "A", "component": "LoadProbe", "op": "Miss"}]}]}]})",
       "object 'A': field 'LoadProbe.onHit': unknown operation 'LoadProbe.Miss'"},
      {"event call with an argument no overload takes",
       R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "onHit": [{"target": "A", "component": "LoadProbe", "op": "Hit", "arg": "x"}]}]}]})",
       "object 'A': field 'LoadProbe.onHit': operation 'LoadProbe.Hit' takes no string argument"},
      {"unknown prefab", R"({"objects": [{"name": "P", "prefab": "Missing"}]})", "object 'P': no prefab named 'Missing'"},
      {"prefab file not JSON", R"({"objects": [{"name": "P", "prefab": "Broken"}]})",
       "object 'P': " + prefabs + "/Broken.json: not valid JSON: *"},
      {"override of a missing child",
       R"({"objects": [{"name": "P", "prefab": "Crate", "overrides": {"Handle": {"LoadProbe": {"count": 1}}}}]})",
       "object 'P': override of a missing child 'Handle'"},
      {"wrong value in a component added to a prefab instance",
       R"({"objects": [{"name": "P", "prefab": "Crate", "components": [{"type": "LoadProbe", "flag": 1}]}]})",
       "object 'P': field 'LoadProbe.flag': expected true or false, got int"},
      {"override with a wrong value type",
       R"({"objects": [{"name": "P", "prefab": "Crate", "overrides": {"Lid": {"LoadProbe": {"count": "x"}}}}]})",
       "object 'P/Lid': field 'LoadProbe.count': expected an integer, got string"},
  };
  std::string error;
  // A scene has to be open first, or the loop could not tell "left alone" from "nothing there".
  // Its count of 7 differs from the default 0, so a rebuilt object would show.
  ASSERT_TRUE(load("Good", R"({"objects": [{"name": "Keeper", "components": [{"type": "LoadProbe", "count": 7}]}]})",
                   &error))
      << error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the count of one error below covers this load alone.
    engine.log().clear();
    const std::string file = (bundle() / "Bad.json").string();
    // The load uses Single mode, which would replace Good on success, so the file must prove sound
    // before the open scene is given up.
    EXPECT_FALSE(load("Bad", c.json, &error));
    auto errs = testing::errors(engine);
    ASSERT_EQ(errs.size(), 1u) << ::testing::PrintToString(errs);
    std::string expected = "Error: " + file + ": " + c.error;
    // The text after a '*' comes from the JSON parser and is not pinned down: "not valid JSON: *"
    // loses its star and only that many leading characters are compared.
    if (expected.back() == '*') {
      expected.pop_back();
      EXPECT_EQ(errs[0].substr(0, expected.size()), expected);
    } else {
      EXPECT_EQ(errs[0], expected);
    }
    // The caller's error string and the logged line must carry the same text, apart from the
    // "Error: " in front.
    EXPECT_EQ(errs[0], "Error: " + error);
    ASSERT_EQ(engine.openScenes().size(), 1u);
    EXPECT_EQ(engine.activeScene()->name(), "Good");
    ASSERT_TRUE(probe("Keeper"));
    EXPECT_EQ(probe("Keeper")->count, 7);
    // A and P are the root names used in the cases. Inactive objects are included in the search,
    // so a half-built leftover would be found too.
    EXPECT_FALSE(engine.find("A", true));
    EXPECT_FALSE(engine.find("P", true));
  }
}

TEST_F(SceneLoaderTest, AFaultInsideAPrefabNamesThePrefabFile) {
  std::string error;
  EXPECT_FALSE(load("Bad", R"({"objects": [{"name": "P", "prefab": "BadField"}]})", &error));
  // The prefab file stands in front where the scene file would otherwise be, yet the object keeps
  // the name P from the scene. An unparsable prefab is reported differently in the table above:
  // scene file first, then object, then prefab path.
  EXPECT_EQ(error, (bundle() / "prefabs/BadField.json").string() +
                       ": object 'P': field 'LoadProbe.count': expected an integer, got string");
  // No scene was open before, and the failed load must not leave an empty one behind.
  EXPECT_TRUE(engine.openScenes().empty());
}

TEST_F(SceneLoaderTest, InstantiatedPrefabComesAliveInTheActiveScene) {
  std::string error;
  // Gives the new instance an active scene to go into; with no objects of its own, it cannot
  // supply a Crate by accident.
  ASSERT_TRUE(load("Empty", R"({"objects": []})", &error)) << error;
  Prefab* crate = engine.assets().prefab("Crate", &error);
  ASSERT_TRUE(crate) << error;
  GameObject* go = SceneLoader::instantiate(engine, *crate, Vector3(0, 0, 4), Quaternion::identity(), nullptr, &error);
  ASSERT_TRUE(go) << error;
  EXPECT_EQ(go->scene(), engine.activeScene());
  // The instance takes the prefab's name unchanged, so it can be found by that path at once.
  EXPECT_EQ(engine.find("Crate"), go);
  EXPECT_TRUE(go->getComponent<LoadProbe>()->isActiveAndEnabled());
  // "Lid" is resolved under the new root, just as when a scene file places the prefab.
  EXPECT_EQ(go->getComponent<LoadProbe>()->other.get(), engine.find("Crate/Lid"));
  // Lid's local (0, 1, 0) is added to the spawn point (0, 0, 4), with no turn from the identity
  // rotation.
  EXPECT_TRUE(approx(engine.find("Crate/Lid")->transform().position(), Vector3(0, 1, 4)));
}

}  // namespace
}  // namespace vantrel
