#include "app/BundleCheck.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/GameTypes.h"
#include "support/TestFiles.h"

namespace vantrel {
namespace {

using testing::TempDir;
using testing::writeFile;

class BundleCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { registerGameTypes(); }

  int check(std::string bundle, std::string* output) {
    BundleCheckOptions o;
    o.bundle = std::move(bundle);
    // The temporary folder is the content root, so the bundle name "b" stands for dir/b.
    o.contentRoot = dir.path;
    o.frames = 3;
    std::ostringstream out;
    int n = checkBundle(o, out);
    *output = out.str();
    return n;
  }

  TempDir dir;
};

TEST_F(BundleCheckTest, CleanBundleHasNoProblems) {
  writeFile(dir.path / "b/Yard.json", R"({"objects": [{"name": "Gate", "components": [{"type": "BoxCollider"}]}]})");
  writeFile(dir.path / "b/prefabs/Cone.json", R"({"name": "Cone"})");
  std::string out;
  EXPECT_EQ(check("b", &out), 0) << out;
  EXPECT_EQ(out, "");
}

// One line per problem, naming the file and, for a bad field, the object and the field; the
// other scenes are still checked.
TEST_F(BundleCheckTest, EachBrokenFileGetsOneLine) {
  writeFile(dir.path / "b/Bad.json",
            R"({"objects": [{"name": "Gate", "components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]}]})");
  writeFile(dir.path / "b/Good.json", R"({"objects": [{"name": "Post"}]})");
  writeFile(dir.path / "b/prefabs/Broken.json", R"({"name": "Broken", "components": [{"type": "NoSuchType"}]})");
  std::string out;
  EXPECT_EQ(check("b", &out), 2) << out;
  std::istringstream lines(out);
  // The prefab's line must come first although Bad.json was written before it, so the order of the
  // report is tested too.
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_NE(first.find("Broken.json: "), std::string::npos) << first;
  EXPECT_NE(first.find("NoSuchType"), std::string::npos) << first;
  EXPECT_NE(second.find("Bad.json: "), std::string::npos) << second;
  EXPECT_NE(second.find("Gate"), std::string::npos) << second;
  EXPECT_NE(second.find("sise"), std::string::npos) << second;
}

// Prefabs that place themselves and deep nesting are load errors like any other: check
// prints them (it used to die of a stack overflow before printing anything).
TEST_F(BundleCheckTest, RecursivePrefabsAndDeepNestingAreReported) {
  writeFile(dir.path / "b/prefabs/Loop.json", R"({"name": "Loop", "children": [{"name": "Again", "prefab": "Loop"}]})");
  std::string deep;
  for (int i = 0; i < 10000; ++i) deep += R"({"name": "N", "children": [)";
  for (int i = 0; i < 10000; ++i) deep += "]}";
  writeFile(dir.path / "b/Deep.json", R"({"objects": [)" + deep + "]}");
  writeFile(dir.path / "b/Uses.json", R"({"objects": [{"name": "L", "prefab": "Loop"}]})");
  std::string out;
  EXPECT_EQ(check("b", &out), 3) << out;
  const std::string loop = (dir.path / "b/prefabs/Loop.json").string();
  EXPECT_EQ(out, loop + ": object 'Again': prefab 'Loop' places itself: Loop -> Loop\n" +
                     (dir.path / "b/Deep.json").string() + ": nested deeper than 2048 levels\n" +
                     (dir.path / "b/Uses.json").string() + ": " + loop +
                     ": object 'Again': prefab 'Loop' places itself: Loop -> Loop\n");
}

// The content folder's shared prefabs are checked with each bundle, and a prefab whose file
// name holds a newline or bytes that are no UTF-8 is checked like any other; its line shows
// control bytes as '?'.
TEST_F(BundleCheckTest, SharedPrefabsAndOddFileNamesAreChecked) {
  writeFile(dir.path / "b/Yard.json", R"({"objects": []})");
  writeFile(dir.path / "prefabs/Shared.json", R"({"name": "Shared", "components": [{"type": "Nope"}]})");
  writeFile(dir.path / "prefabs/Fine.json", R"({"name": "Fine"})");
  writeFile(dir.path / "b/prefabs/New\nLine.json", R"({"name": "x", "layer": 99})");
  writeFile(dir.path / "b/prefabs/Bad\xff\xfe.json", R"({"name": "y"})");
  std::string out;
  EXPECT_EQ(check("b", &out), 2) << out;
  std::string shown = (dir.path / "b/prefabs/New?Line.json").string();
  EXPECT_EQ(out, shown + ": object 'x': \"layer\" must be an integer from 0 to 31\n" +
                     (dir.path / "prefabs/Shared.json").string() + ": object 'Shared': unknown component type 'Nope'\n");
}

// A scene whose timeline signal restarts its own director loops as soon as it plays: the
// skipped nested call's warning is a problem.
TEST_F(BundleCheckTest, AnEventThatRunsItselfIsAProblem) {
  writeFile(dir.path / "b/timelines/Once.json",
            R"({"duration": 2, "tracks": [{"type": "Signal", "streamName": "S", "markers": [{"time": 0, "signal": "Go"}]}]})");
  writeFile(dir.path / "b/Loop.json", R"({"objects": [{"name": "Dir", "components": [{"type": "PlayableDirector",
    "playOnAwake": true, "playableAsset": "Once",
    "signals": [{"name": "Go", "onSignal": [{"target": "Dir", "component": "PlayableDirector", "op": "Play"}]}]}]}]})");
  std::string out;
  EXPECT_EQ(check("b", &out), 1) << out;
  EXPECT_EQ(out, (dir.path / "b/Loop.json").string() +
                     ": Warning: An event calls itself (Dir PlayableDirector.Play) more than 4 deep: the nested call is "
                     "skipped\n");
}

TEST_F(BundleCheckTest, MissingBundleIsAProblem) {
  std::string out;
  // A bundle that isn't there counts as one problem, not as an empty bundle with none.
  EXPECT_EQ(check("nowhere", &out), 1);
  EXPECT_NE(out.find("no such bundle"), std::string::npos) << out;
}

}  // namespace
}  // namespace vantrel
