// Scene and prefab files written to hurt: recursion through prefabs, deep nesting, huge
// files, duplicate keys, numbers out of range and names that point out of the content
// folder. Each gets one error line naming the file, and the open scenes stay as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

// The gap between 1 and 5 is deliberate input for the tests: 3 lies inside the range but is no
// enumerator, so a plain range check would wrongly let it through.
enum class HostileGear { Low = 1, High = 5 };

// Holds one field for each kind of value the scenes below try to break: int, float, vector, enum,
// array and event.
class HostileProbe : public Behaviour {
  VANTREL_TYPE(HostileProbe, Behaviour)
 public:
  int count = 0;
  float speed = 0;
  Vector3 offset;
  HostileGear gear = HostileGear::Low;
  std::vector<int> marks;
  SceneEvent onHit;
  // Does nothing; it exists as the target of onHit calls, and its int parameter is what makes an
  // oversized "arg" an error.
  void Hit(int) {}
};
VANTREL_DEFINE_TYPE(HostileProbe)
void HostileProbe::reflect(TypeBuilder<HostileProbe>& t) {
  // The names and numbers are listed by hand, so a change to HostileGear needs the same change
  // here.
  t.enumType<HostileGear>("HostileGear", {{"Low", 1}, {"High", 5}});
  t.field("count", &HostileProbe::count).field("speed", &HostileProbe::speed).field("offset", &HostileProbe::offset);
  t.field("gear", &HostileProbe::gear).field("marks", &HostileProbe::marks).field("onHit", &HostileProbe::onHit);
  t.op("Hit", &HostileProbe::Hit);
}

// `depth` objects, each the only child of the one before.
std::string nested(int depth, const std::string& innermost = R"({"name": "Leaf"})") {
  std::string s;
  // Each round opens one object and one array, so a level costs two levels of JSON nesting. In a
  // scene, nested(600) reaches about 1200 JSON levels, under the text bound of 2048 but over the
  // bound of 500 objects; nested(10000) already breaks the text bound. The innermost object comes
  // on top: nested(300) holds 301 objects.
  for (int i = 0; i < depth; ++i) s += R"({"name": "N", "children": [)";
  s += innermost;
  for (int i = 0; i < depth; ++i) s += "]}";
  return s;
}

class HostileSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTypes<GameObject, Component, Behaviour, Transform, HostileProbe>();
    // The cycle closes at the child, not at the root, so the error is expected to name 'Kid' and
    // this prefab's file rather than the scene that placed it.
    writePrefab("Self", R"({"name": "Self", "children": [{"name": "Kid", "prefab": "Self"}]})");
    writePrefab("PingA", R"({"name": "PingA", "children": [{"name": "ToB", "prefab": "PingB"}]})");
    writePrefab("PingB", R"({"name": "PingB", "children": [{"name": "ToA", "prefab": "PingA"}]})");
    writePrefab("Leaf", R"({"name": "Leaf"})");
    // A prefab placed twice side by side is no cycle; nor is one whose placing entry's own
    // children (the placing file's) place another copy of something already open.
    writePrefab("Pair", R"({"name": "Pair", "children": [{"name": "L", "prefab": "Leaf"}, {"name": "R", "prefab": "Leaf"}]})");
    // Fits under the 500 bound by itself, but not below 250 further objects.
    writePrefab("Deep", nested(300));
  }
  std::filesystem::path bundle() const { return dir.path / "content/missions"; }
  void writePrefab(const std::string& name, const std::string& json) {
    testing::writeFile(bundle() / "prefabs" / (name + ".json"), json);
  }
  std::string prefabFile(const std::string& name) const { return (bundle() / "prefabs" / (name + ".json")).string(); }
  // Every call overwrites the same Bad.json, which is why sceneFile() can serve as the start of
  // the expected message in each case.
  bool load(const std::string& json, std::string* error) {
    testing::writeFile(bundle() / "Bad.json", json);
    return engine.scenes().loadSceneNow("Bad", LoadMode::Single, error);
  }
  std::string sceneFile() const { return (bundle() / "Bad.json").string(); }
  // Must stay above the engine: members are built in order and destroyed in reverse, so the folder
  // exists before configIn uses it and outlasts the engine.
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
};

// Pastes the fields in as raw text, so a case can give a key twice, which a built JSON object
// could not hold. The object is 'A' and the probe its first component, hence
// 'objects[0].components[0]' in the messages.
std::string probeScene(const std::string& fields) {
  return R"({"objects": [{"name": "A", "components": [{"type": "HostileProbe", )" + fields + "}]}]}";
}

TEST_F(HostileSceneTest, EachHostileFileGivesOneClearError) {
  struct Case {
    const char* what;
    std::string json;
    std::string error;  // the whole line; a trailing '*' matches any rest
  };
  const std::string scene = sceneFile() + ": ";
  // A good prefab file outside the content folder, named by its absolute path (no extension).
  const std::string outside = (dir.path / "outside" / "Leaf").string();
  // The file exists and is a good prefab, so the refusal can only come from the form of the name,
  // not from a failed read.
  testing::writeFile(outside + ".json", R"({"name": "Leaf"})");
  // The integers are picked so that cutting them to 32 bits would go unnoticed: 4294967297 is 2^32
  // + 1 and would turn into 1, a valid layer, count and gear. For cycles, the chain starts at the
  // prefab that was entered first and the file is the one that closes the loop: PingA, PingB,
  // PingA is reported in PingB.json. The deep prefab case passes the bound only in sum, 250
  // objects around a prefab of 301.
  const Case cases[] = {
      {"a prefab that places itself", R"({"objects": [{"name": "P", "prefab": "Self"}]})",
       prefabFile("Self") + ": object 'Kid': prefab 'Self' places itself: Self -> Self"},
      {"two prefabs that place each other", R"({"objects": [{"name": "P", "prefab": "PingA"}]})",
       prefabFile("PingB") + ": object 'ToA': prefab 'PingA' places itself: PingA -> PingB -> PingA"},
      {"a cycle entered half-way", R"({"objects": [{"name": "P", "prefab": "PingB"}]})",
       prefabFile("PingA") + ": object 'ToB': prefab 'PingB' places itself: PingB -> PingA -> PingB"},
      {"ten thousand nested children", R"({"objects": [)" + nested(10000) + "]}",
       scene + "nested deeper than 2048 levels"},
      {"objects nested past the bound", R"({"objects": [)" + nested(600) + "]}",
       scene + "object 'N': objects nested deeper than 500 levels"},
      {"deep prefabs placed in deep objects", R"({"objects": [)" + nested(250, R"({"name": "D", "prefab": "Deep"})") + "]}",
       prefabFile("Deep") + ": object 'N': objects nested deeper than 500 levels"},
      {"a key given twice", R"({"objects": [{"name": "A", "layer": 1, "layer": 2}]})",
       scene + "the key 'layer' is given twice in 'objects[0]'"},
      {"a field given twice", probeScene(R"("count": 1, "count": 2)"),
       scene + "the key 'count' is given twice in 'objects[0].components[0]'"},
      {"a top-level key given twice", R"({"objects": [], "objects": []})",
       scene + "the key 'objects' is given twice in the top level"},
      {"a key with line breaks given twice", R"({"objects": [{"name": "A", "x\ny": {"a\tb": 1, "a\tb": 2}}]})",
       scene + "the key 'a?b' is given twice in 'objects[0].x?y'"},
      {"a layer past 32 bits", R"({"objects": [{"name": "A", "layer": 4294967297}]})",
       scene + "object 'A': \"layer\" must be an integer from 0 to 31"},
      {"a layer past 64 bits", R"({"objects": [{"name": "A", "layer": 18446744073709551615}]})",
       scene + "object 'A': \"layer\" must be an integer from 0 to 31"},
      {"an int past 32 bits", probeScene(R"("count": 4294967297)"),
       scene + "object 'A': field 'HostileProbe.count': the number 4294967297 is out of range for int"},
      {"a float past the float range", probeScene(R"("speed": 1e39)"),
       scene + "object 'A': field 'HostileProbe.speed': the number 1e+39 is out of range for float"},
      {"a vector past the float range", probeScene(R"("offset": [0, -1e39, 0])"),
       scene + "object 'A': field 'HostileProbe.offset': a number is out of range for a float"},
      {"a position past the float range", R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})",
       scene + "object 'A': \"position\": a number out of range for a float"},
      {"an enum number that is no value", probeScene(R"("gear": 3)"),
       scene + "object 'A': field 'HostileProbe.gear': 3 is not a value of HostileGear"},
      {"an enum number past 32 bits", probeScene(R"("gear": 4294967297)"),
       scene + "object 'A': field 'HostileProbe.gear': the number 4294967297 is out of range for int"},
      {"an event argument past 32 bits",
       probeScene(R"("onHit": [{"target": "A", "component": "HostileProbe", "op": "Hit", "arg": 4294967297}])"),
       scene + "object 'A': field 'HostileProbe.onHit': the argument 4294967297 is out of range for an int"},
      {"a call's component that is no name",
       probeScene(R"("onHit": [{"target": "A", "component": 5, "op": "Hit"}])"),
       scene + "object 'A': field 'HostileProbe.onHit': \"component\" of a call must name a component type"},
      {"a name that is no string beside an unknown key", R"({"objects": [{"name": 5, "bogus": 1}]})",
       scene + "object '?': unknown key 'bogus'"},
      {"a prefab named by an absolute path", R"({"objects": [{"name": "P", "prefab": ")" + outside + R"("}]})",
       scene + "object 'P': '" + outside + "' is not a prefab name (a name holds no '/', '\\' or '..')"},
      {"a prefab name that climbs out", R"({"objects": [{"name": "P", "prefab": "../../x"}]})",
       scene + "object 'P': '../../x' is not a prefab name (a name holds no '/', '\\' or '..')"},
  };
  std::string error;
  testing::writeFile(bundle() / "Good.json", R"({"objects": [{"name": "Keeper"}]})");
  // Single mode would replace this scene if a bad load got through, so finding Good and its Keeper
  // afterwards shows that the failure came before anything was closed.
  ASSERT_TRUE(engine.scenes().loadSceneNow("Good", LoadMode::Single, &error)) << error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, errors from earlier cases would still be in the log and the comparison with
    // exactly one line would fail.
    engine.log().clear();
    EXPECT_FALSE(load(c.json, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(testing::errors(engine), std::vector<std::string>{"Error: " + c.error});
    // An assert rather than an expect, because the next line dereferences the active scene.
    ASSERT_EQ(engine.openScenes().size(), 1u);
    EXPECT_EQ(engine.activeScene()->name(), "Good");
    EXPECT_TRUE(engine.find("Keeper"));
  }
}

TEST_F(HostileSceneTest, RepeatedAndDeepButFinitePrefabsLoad) {
  std::string error;
  // "More" is a child given by the scene, not by Pair.json, so a Pair below a Pair is legal here.
  // A cycle check that looked only at the parent objects would refuse it.
  ASSERT_TRUE(load(R"({"objects": [{"name": "P", "prefab": "Pair", "children": [{"name": "More", "prefab": "Pair"}]},
                                   {"name": "Q", "prefab": "Pair"}, {"name": "D", "prefab": "Deep"}]})",
                   &error))
      << error;
  EXPECT_TRUE(engine.find("P/L"));
  EXPECT_TRUE(engine.find("P/More/R"));
  EXPECT_TRUE(engine.find("Q/R"));
  std::string path = "D";
  // The placed root takes the name of its entry, so the first of the 300 N objects is called "D".
  // That leaves 299 steps named N before the Leaf.
  for (int i = 0; i < 299; ++i) path += "/N";
  ASSERT_TRUE(engine.find(path + "/Leaf"));
  // Runs one frame with the 301-level tree in the scene, so that a step which can't cope with such
  // depth fails here as well.
  engine.frame();
}

TEST_F(HostileSceneTest, InstantiatingASelfPlacingPrefabFails) {
  std::string error;
  // An empty scene gives instantiate a place to build in, and makes the check for leftover roots
  // at the end exact.
  ASSERT_TRUE(load(R"({"objects": []})", &error)) << error;
  // Fetching the prefab succeeds although it places itself; the cycle is reported only when it is
  // instantiated.
  Prefab* self = engine.assets().prefab("Self", &error);
  ASSERT_TRUE(self) << error;
  EXPECT_FALSE(SceneLoader::instantiate(engine, *self, Vector3(), Quaternion::identity(), nullptr, &error));
  EXPECT_EQ(error, prefabFile("Self") + ": object 'Kid': prefab 'Self' places itself: Self -> Self");
  // A failed instantiate must leave no half-built root behind.
  EXPECT_TRUE(engine.activeScene()->roots().empty());
}

TEST_F(HostileSceneTest, ArraysPastTheBoundAreRefused) {
  std::string marks = "0";
  // Starts from one element and adds kMaxArrayElements more, which gives 1000001, the smallest
  // count that must be refused.
  for (size_t i = 0; i < kMaxArrayElements; ++i) marks += ",0";
  std::string error;
  EXPECT_FALSE(load(probeScene(R"("marks": [)" + marks + "]"), &error));
  EXPECT_EQ(error, sceneFile() + ": object 'A': field 'HostileProbe.marks': more than 1000000 elements");
}

// A file past the size bound is refused by its size before any of it is read; special
// files are not files to read.
TEST_F(HostileSceneTest, OversizedAndSpecialFilesAreRefused) {
  testing::writeFile(bundle() / "Huge.json", "{}");
  // 100u << 20 is 104857600 bytes, above the bound of 67108864. The message must quote the size of
  // the file, not the two bytes written first.
  std::filesystem::resize_file(bundle() / "Huge.json", 100u << 20);  // sparse: no disk used
  std::string error;
  EXPECT_FALSE(engine.scenes().loadSceneNow("Huge", LoadMode::Single, &error));
  EXPECT_EQ(error, (bundle() / "Huge.json").string() + ": too large (104857600 bytes; the most is 67108864)");

  Prefab prefab;
  // This device never reaches an end of file, so a reader that skipped the file type check and
  // read to the end would hang instead of failing.
  EXPECT_FALSE(SceneLoader::readPrefab("/dev/zero", prefab, &error));
  EXPECT_EQ(error, "/dev/zero: cannot be read (not a regular file)");
  // A directory has to give the same message as the device, with its own path in front.
  EXPECT_FALSE(SceneLoader::readPrefab(bundle(), prefab, &error));
  EXPECT_EQ(error, bundle().string() + ": cannot be read (not a regular file)");
}

}  // namespace
}  // namespace vantrel
