// The table of preference keys: every key once, found by its exact name only, and read
// through the table as the type's zero while absent.
#include "core/PrefKeys.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/prefs/PrefStore.h"

namespace vantrel {
namespace {

TEST(PrefKeysTest, EveryKeyIsListedOnceAndFoundByItsExactName) {
  std::set<std::string_view> names;
  for (const PrefKey& k : PrefKeys::all) {
    EXPECT_TRUE(names.insert(k.name).second) << "listed twice: " << k.name;
    ASSERT_NE(PrefKeys::find(k.name), nullptr);
    EXPECT_EQ(PrefKeys::find(k.name)->type, k.type);
  }
  EXPECT_EQ(PrefKeys::find("Controls")->type, PrefType::String);
  EXPECT_EQ(PrefKeys::find("controls"), nullptr);
  EXPECT_EQ(PrefKeys::find("volume"), nullptr);
  EXPECT_EQ(PrefKeys::find("RemaningTime")->type, PrefType::Float);
}

TEST(PrefKeysTest, AbsentKeysReadAsZeroAndModesKeepSeparateProgress) {
  PrefStore store;
  EXPECT_EQ(PrefKeys::getInt(store, PrefKeys::UnlockLevel), 0);
  EXPECT_EQ(PrefKeys::getString(store, PrefKeys::Controls), "");
  EXPECT_EQ(PrefKeys::getFloat(store, PrefKeys::RemaningTime), 0.0f);
  PrefKeys::setInt(store, PrefKeys::UnlockLevel, 3);
  PrefKeys::setInt(store, PrefKeys::Coins, 40);
  EXPECT_EQ(PrefKeys::getInt(store, PrefKeys::UnlockedLevel), 0);
  EXPECT_EQ(PrefKeys::getInt(store, PrefKeys::TotalEarning), 0);
  EXPECT_EQ(store.getInt("UnlockLevel"), 3);
}

}  // namespace
}  // namespace vantrel
