// The save file's bytes: the GameData graph both ways, and graphs that are not save data.
#include "core/SaveFileFormat.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

namespace vantrel {
namespace {

using nrbf::Graph;
using nrbf::Value;

GameData changedGame() {
  GameData d;
  d.m_PlayerData.PlayerCoins = -12;
  d.m_CharacterData.CurrentCharacter = 7;
  d.m_WeaponData.CurrentRangedWeapon = 4;
  d.m_WeaponData.m_Weapons[1].Weapon[3] = WeaponSelectionData(true);
  d.m_WeaponData.m_Weapons[1].Weapon[3].Name = "Spade \xc3\xa9";
  d.CurrentLevel = 9;
  d.m_EpisodeData.emplace_back(2, false);
  d.m_EpisodeData[1].m_LevelData[1] = LevelData("Bonus", true);
  return d;
}

TEST(SaveFileFormat, NewAndChangedGamesComeBackExactly) {
  for (const GameData& d : {GameData(), changedGame(), GameData(GameData::Empty{})}) {
    GameData back;
    std::string error;
    ASSERT_TRUE(decodeSaveFile(encodeSaveFile(d), back, &error)) << error;
    EXPECT_EQ(back, d);
  }
}

TEST(SaveFileFormat, FileNamesTheClassesAndLibrary) {
  const std::string bytes = encodeSaveFile(GameData());
  for (const char* name : {"GameData", "PlayerData", "CharacterData", "WeaponData", "WeaponCategoriesData",
                           "WeaponSelectionData", "EpisodeData", "LevelData", "EpisodeData[]", "LevelData[]",
                           "WeaponCategoriesData[]", "WeaponSelectionData[]", kSaveLibraryName})
    EXPECT_NE(bytes.find(name), std::string::npos) << name;
  // "Weapon" is one string object that all ten weapons share.
  Graph g;
  ASSERT_TRUE(nrbf::readGraph(bytes, g));
  int weaponStrings = 0;
  for (const nrbf::Object& o : g.objects) weaponStrings += o.kind == nrbf::Object::Kind::String && o.text == "Weapon";
  EXPECT_EQ(weaponStrings, 1);
}

// The graph of a new game, changed by `spoil`, as bytes.
std::string spoiled(const std::function<void(Graph&)>& spoil) {
  Graph g;
  EXPECT_TRUE(nrbf::readGraph(encodeSaveFile(GameData()), g));
  spoil(g);
  std::string out, error;
  EXPECT_TRUE(nrbf::writeGraph(g, out, &error)) << error;
  return out;
}

nrbf::Object& objectOf(Graph& g, const char* cls, int nth = 0) {
  for (nrbf::Object& o : g.objects)
    if (g.classOf(o) && g.classOf(o)->name == cls && nth-- == 0) return o;
  throw std::runtime_error(cls);
}
nrbf::ClassInfo& classNamed(Graph& g, const char* cls) {
  for (nrbf::ClassInfo& c : g.classes)
    if (c.name == cls) return c;
  throw std::runtime_error(cls);
}

TEST(SaveFileFormat, RefusesGraphsThatAreNotSaveData) {
  struct Case {
    const char* name;
    std::function<void(Graph&)> spoil;
    const char* reason;
  } cases[] = {
      {"root of another class", [](Graph& g) { classNamed(g, "GameData").name = "Other"; },
       "the root is a Other, expected a GameData"},
      {"another library", [](Graph& g) { classNamed(g, "PlayerData").library = g.addLibrary("Other.Game"); },
       "GameData.m_PlayerData is a PlayerData of library \"Other.Game\""},
      {"member of the wrong type",
       [](Graph& g) {
         classNamed(g, "GameData").memberTypes[4] = nrbf::MemberType::primitiveOf(nrbf::PrimitiveType::Int64);
         objectOf(g, "GameData").values[4] = Value::primitive(nrbf::PrimitiveType::Int64, 3);
       },
       "GameData.CurrentLevel is not an int32"},
      {"renamed member", [](Graph& g) { classNamed(g, "LevelData").memberNames[1] = "unlock"; },
       "LevelData.Unlock is missing"},
      {"extra member",
       [](Graph& g) {
         nrbf::ClassInfo& c = classNamed(g, "CharacterData");
         c.memberNames.push_back("Extra");
         c.memberTypes.push_back(nrbf::MemberType::primitiveOf(nrbf::PrimitiveType::Int32));
         objectOf(g, "CharacterData").values.push_back(Value::int32(1));
       },
       "CharacterData has 2 members, expected 1"},
      {"null record", [](Graph& g) { objectOf(g, "GameData").values[0] = Value::null(); },
       "GameData.m_PlayerData is null, expected a PlayerData"},
      {"null level slot",
       [](Graph& g) {
         for (nrbf::Object& o : g.objects)
           if (o.kind == nrbf::Object::Kind::Array && o.elementType.className == "LevelData") o.values[3] = Value::null();
       },
       "EpisodeData.m_LevelData[3] is null, expected a LevelData"},
      {"null name", [](Graph& g) { objectOf(g, "LevelData", 2).values[0] = Value::null(); },
       "LevelData.LevelSceneName is not a string"},
      {"array of another class",
       [](Graph& g) {
         for (nrbf::Object& o : g.objects)
           if (o.kind == nrbf::Object::Kind::Array && o.elementType.className == "EpisodeData") o.elementType.className = "LevelData";
       },
       "GameData.m_EpisodeData is not an array of EpisodeData"},
  };
  for (const Case& c : cases) {
    GameData out;
    std::string error;
    EXPECT_FALSE(decodeSaveFile(spoiled(c.spoil), out, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  GameData out;
  EXPECT_FALSE(decodeSaveFile("not a save file", out, &error));
  EXPECT_EQ(error.rfind("not a readable stream: ", 0), 0u) << error;
}

TEST(SaveFileFormat, SharedObjectsAreCopiedButWideSharingIsRefused) {
  // Another writer may share one level between two slots: both slots get its values.
  const std::string sharedOnce = spoiled([](Graph& g) {
    for (nrbf::Object& o : g.objects)
      if (o.kind == nrbf::Object::Kind::Array && o.elementType.className == "LevelData") o.values[5] = o.values[0];
  });
  GameData d;
  std::string error;
  ASSERT_TRUE(decodeSaveFile(sharedOnce, d, &error)) << error;
  EXPECT_EQ(d.m_EpisodeData[0].m_LevelData[5], LevelData("Level1", true));

  // 2000 episodes sharing one array of 2000 shared levels: a few kilobytes that would
  // unfold into four million levels.
  const std::string bomb = spoiled([](Graph& g) {
    for (nrbf::Object& o : g.objects) {
      if (o.kind != nrbf::Object::Kind::Array) continue;
      if (o.elementType.className == "LevelData" || o.elementType.className == "EpisodeData")
        o.values.assign(2000, o.values[0]);
    }
  });
  EXPECT_LT(bomb.size(), 30000u);
  EXPECT_FALSE(decodeSaveFile(bomb, d, &error));
  EXPECT_NE(error.find("shares its objects too widely"), std::string::npos) << error;
}

}  // namespace
}  // namespace vantrel
