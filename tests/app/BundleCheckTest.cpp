/*
 * Runs checkBundle on small bundles written to a temporary folder and compares its return value,
 * the number of problems, with the text it prints. A test writes its scene and prefab files first,
 * then calls check, which hands back the count and fills the output string. The game's component
 * types are registered before each test, so the checker can tell a real type from an unknown one.
 */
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

TEST_F(BundleCheckTest, MissingBundleIsAProblem) {
  std::string out;
  // A bundle that isn't there counts as one problem, not as an empty bundle with none.
  EXPECT_EQ(check("nowhere", &out), 1);
  EXPECT_NE(out.find("no such bundle"), std::string::npos) << out;
}

}  // namespace
}  // namespace vantrel
