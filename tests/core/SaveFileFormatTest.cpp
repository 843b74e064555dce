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

// Differs from a new game in every record and at several depths, so a field the encoder or decoder
// skips comes back with its default and breaks the round-trip comparison.
GameData changedGame() {
  GameData d;
  // Negative, so the sign has to survive the int32 encoding.
  d.m_PlayerData.PlayerCoins = -12;
  d.m_CharacterData.CurrentCharacter = 7;
  d.m_WeaponData.CurrentRangedWeapon = 4;
  d.m_WeaponData.m_Weapons[1]->Weapon[3] = std::make_shared<WeaponSelectionData>(true);
  // The two escaped bytes are one UTF-8 character: the text is 8 bytes but 7 characters, and a
  // length counted in characters would cut it short.
  d.m_WeaponData.m_Weapons[1]->Weapon[3]->Name = "Spade \xc3\xa9";
  d.CurrentLevel = 9;
  d.m_EpisodeData.push_back(std::make_shared<EpisodeData>(2, false));
  d.m_EpisodeData[1]->m_LevelData[1] = std::make_shared<LevelData>("Bonus", true);  // slot 0 stays empty
  return d;
}

TEST(SaveFileFormat, NewAndChangedGamesComeBackExactly) {
  // The game under test is decoded over a default-built one. The default game alone would pass
  // even if the decoder left fields untouched; the changed and Empty games would not.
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
  // Counts parsed string objects instead of searching the bytes, because the same letters also
  // occur inside class names such as WeaponData.
  for (const nrbf::Object& o : g.objects) weaponStrings += o.kind == nrbf::Object::Kind::String && o.text == "Weapon";
  EXPECT_EQ(weaponStrings, 1);
}

// The graph of a new game, changed by `spoil`, as bytes.
std::string spoiled(const std::function<void(Graph&)>& spoil) {
  Graph g;
  // EXPECT rather than ASSERT, since gtest's fatal assertions need a function that returns void.
  EXPECT_TRUE(nrbf::readGraph(encodeSaveFile(GameData()), g));
  spoil(g);
  std::string out, error;
  // The spoiled graph must still be writable, so that a later refusal comes from the save data
  // checks and not from a broken stream.
  EXPECT_TRUE(nrbf::writeGraph(g, out, &error)) << error;
  return out;
}

// Counts matches from 0 in the graph's own object order. The class tests come first in the
// condition, so nth drops only on a match: with nth = 2 the first two matches lower it to 0 and
// the third is returned.
nrbf::Object& objectOf(Graph& g, const char* cls, int nth = 0) {
  for (nrbf::Object& o : g.objects)
    if (g.classOf(o) && g.classOf(o)->name == cls && nth-- == 0) return o;
  // There is no object to refer to here; the exception makes gtest fail the running test and names
  // the class that was looked for.
  throw std::runtime_error(cls);
}
// Finds an array by the class name of its elements, without brackets. For WeaponSelectionData, nth
// 0 and 1 are the slots of weapon categories 0 and 1.
nrbf::Object& arrayOf(Graph& g, const char* element, int nth = 0) {
  for (nrbf::Object& o : g.objects)
    if (o.kind == nrbf::Object::Kind::Array && o.elementType.className == element && nth-- == 0) return o;
  throw std::runtime_error(element);
}
// Objects refer to their class by index, so a change made through this reference applies to all
// instances of the class at once.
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
         // The declared type and the stored value change together; the graph stays consistent and
         // only the expected int32 is violated. Index 4 is CurrentLevel.
         classNamed(g, "GameData").memberTypes[4] = nrbf::MemberType::primitiveOf(nrbf::PrimitiveType::Int64);
         objectOf(g, "GameData").values[4] = Value::primitive(nrbf::PrimitiveType::Int64, 3);
       },
       "GameData.CurrentLevel is not an int32"},
      {"renamed member", [](Graph& g) { classNamed(g, "LevelData").memberNames[1] = "unlock"; },
       "LevelData.Unlock is missing"},
      {"extra member",
       [](Graph& g) {
         // Name, type and value are each extended by one entry, because a class's member lists and
         // its object's values must stay the same length.
         nrbf::ClassInfo& c = classNamed(g, "CharacterData");
         c.memberNames.push_back("Extra");
         c.memberTypes.push_back(nrbf::MemberType::primitiveOf(nrbf::PrimitiveType::Int32));
         objectOf(g, "CharacterData").values.push_back(Value::int32(1));
       },
       "CharacterData has 2 members, expected 1"},
      {"null record", [](Graph& g) { objectOf(g, "GameData").values[0] = Value::null(); },
       "GameData.m_PlayerData is null, expected a PlayerData"},
      {"null weapon array", [](Graph& g) { objectOf(g, "WeaponCategoriesData", 1).values[0] = Value::null(); },
       "WeaponCategoriesData.Weapon is null, expected a WeaponSelectionData[]"},
      {"a string in a level slot",
       [](Graph& g) { arrayOf(g, "LevelData").values[3] = objectOf(g, "LevelData", 2).values[0]; },
       "EpisodeData.m_LevelData[3] is not a class object, expected a LevelData"},
      {"null name", [](Graph& g) { objectOf(g, "LevelData", 2).values[0] = Value::null(); },
       "LevelData.LevelSceneName is not a string"},
      {"array of another class",
       [](Graph& g) {
         // Only the declared element type changes. The entries are still EpisodeData objects, so
         // the refusal has to come from checking the array itself.
         for (nrbf::Object& o : g.objects)
           if (o.kind == nrbf::Object::Kind::Array && o.elementType.className == "EpisodeData") o.elementType.className = "LevelData";
       },
       "GameData.m_EpisodeData is not an array of EpisodeData"},
  };
  // Each case spoils a fresh graph, so no change carries over to the next. The reason is matched
  // as a part of the message, which may hold more text around it.
  for (const Case& c : cases) {
    GameData out;
    std::string error;
    EXPECT_FALSE(decodeSaveFile(spoiled(c.spoil), out, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  GameData out;
  EXPECT_FALSE(decodeSaveFile("not a save file", out, &error));
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // reader's own wording open.
  EXPECT_EQ(error.rfind("not a readable stream: ", 0), 0u) << error;
}

// How many objects of a class a stream holds, and whether slots a and b of the nth array of
// `element` refer to one object.
int objectsOf(const std::string& bytes, const char* cls) {
  Graph g;
  EXPECT_TRUE(nrbf::readGraph(bytes, g));
  int n = 0;
  // A shared object counts once however many slots refer to it: ten level slots with two sharing
  // an object give 9.
  for (const nrbf::Object& o : g.objects) n += g.classOf(o) && g.classOf(o)->name == cls;
  return n;
}

TEST(SaveFileFormat, NullSlotsAreEmptySlotsBothWays) {
  // A weapon category with an empty slot and an episode with two empty level slots in a row,
  // as another writer leaves an array it never filled.
  const std::string bytes = spoiled([](Graph& g) {
    arrayOf(g, "WeaponSelectionData", 1).values[4] = Value::null();
    // Two neighbouring nulls matter because the format can pack a run of nulls into one record,
    // which must still fill both slots.
    arrayOf(g, "LevelData").values[6] = Value::null();
    arrayOf(g, "LevelData").values[7] = Value::null();
  });
  GameData d;
  std::string error;
  ASSERT_TRUE(decodeSaveFile(bytes, d, &error)) << error;
  const auto& weapons = d.m_WeaponData.m_Weapons[1]->Weapon;
  // Still five: a null keeps its place in the array instead of being dropped.
  ASSERT_EQ(weapons.size(), 5u);
  EXPECT_FALSE(weapons[4]);
  ASSERT_TRUE(weapons[3]);
  EXPECT_EQ(*weapons[3], WeaponSelectionData(false));
  const auto& levels = d.m_EpisodeData[0]->m_LevelData;
  ASSERT_EQ(levels.size(), 10u);
  for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(!levels[i], i == 6 || i == 7) << i;
  // Names count from 1, so slot 8 holds Level9. Had the nulls before it been lost, a later level
  // would have moved here or the slot would not exist.
  EXPECT_EQ(*levels[8], LevelData("Level9", false));
  EXPECT_NE(d, GameData());

  // Written back, the empty slots are null entries again and nothing else changed.
  const std::string again = encodeSaveFile(d);
  Graph g;
  ASSERT_TRUE(nrbf::readGraph(again, g));
  EXPECT_TRUE(arrayOf(g, "WeaponSelectionData", 1).values[4].isNull());
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(arrayOf(g, "LevelData").values[i].isNull(), i == 6 || i == 7) << i;
  // Ten slots less the two empty ones.
  EXPECT_EQ(objectsOf(again, "LevelData"), 8);
  EXPECT_EQ(again, bytes);
  GameData back;
  ASSERT_TRUE(decodeSaveFile(again, back, &error)) << error;
  EXPECT_EQ(back, d);
}

TEST(SaveFileFormat, ASharedObjectLoadsAsOneAndIsWrittenOnce) {
  // Level slot 5 and weapon slot [1][2] hold the objects of slots 0 and [0][1].
  const std::string bytes = spoiled([](Graph& g) {
    nrbf::Object& levels = arrayOf(g, "LevelData");
    // Copies a reference, not a level, so both slots now name one object. The level that slot 5
    // held before is no longer referred to and is not written, hence the 9 below.
    levels.values[5] = levels.values[0];
    arrayOf(g, "WeaponSelectionData", 1).values[2] = arrayOf(g, "WeaponSelectionData", 0).values[1];
  });
  EXPECT_EQ(objectsOf(bytes, "LevelData"), 9);
  GameData d;
  std::string error;
  ASSERT_TRUE(decodeSaveFile(bytes, d, &error)) << error;
  auto& levels = d.m_EpisodeData[0]->m_LevelData;
  // Compares the pointers, so equal contents in two separate objects would fail; the next check
  // looks at the contents.
  EXPECT_EQ(levels[5], levels[0]);
  EXPECT_EQ(*levels[5], LevelData("Level1", true));
  EXPECT_EQ(d.m_WeaponData.m_Weapons[1]->Weapon[2], d.m_WeaponData.m_Weapons[0]->Weapon[1]);
  levels[5]->LevelSceneName = "Quarry";  // a change through one slot shows in the other
  EXPECT_EQ(levels[0]->LevelSceneName, "Quarry");

  // Written once, by id, and read back shared again.
  const std::string again = encodeSaveFile(d);
  EXPECT_EQ(objectsOf(again, "LevelData"), 9);
  EXPECT_EQ(objectsOf(again, "WeaponSelectionData"), 9);
  GameData back;
  ASSERT_TRUE(decodeSaveFile(again, back, &error)) << error;
  EXPECT_EQ(back, d);
  // Sharing is checked separately from the content comparison above, which is not relied on to
  // notice two equal but separate levels.
  EXPECT_EQ(back.m_EpisodeData[0]->m_LevelData[5], back.m_EpisodeData[0]->m_LevelData[0]);

  // A copy is a graph of its own that shares the same way.
  GameData copy = back;
  EXPECT_EQ(copy, back);
  auto& copied = copy.m_EpisodeData[0]->m_LevelData;
  EXPECT_EQ(copied[5], copied[0]);
  // The copy equals its source in content yet owns different objects; a copy of the pointers alone
  // would fail here.
  EXPECT_NE(copied[0], back.m_EpisodeData[0]->m_LevelData[0]);
  copied[0]->Unlock = false;
  // Slot 5 is read although slot 0 was changed: in the source both are the same unlocked level, so
  // a leak from the copy would show through either.
  EXPECT_TRUE(back.m_EpisodeData[0]->m_LevelData[5]->Unlock);
}

TEST(SaveFileFormat, WideSharingIsRefused) {
  // 2000 episodes sharing one array of 2000 levels: a few kilobytes that would unfold into
  // four million level slots.
  const std::string bomb = spoiled([](Graph& g) {
    arrayOf(g, "LevelData").values.assign(2000, arrayOf(g, "LevelData").values[0]);
    nrbf::Object& episodes = arrayOf(g, "EpisodeData");
    // Taken by value, and the episode array is looked up again after the loop, because addObject
    // grows g.objects and may move what earlier references point to.
    const nrbf::Object first = g.objects[static_cast<size_t>(episodes.values[0].object)];
    std::vector<Value> many;
    // Each episode is an object of its own, but the copied values all refer to the same level
    // array, which gives 2000 x 2000 slots when followed.
    for (int i = 0; i < 2000; ++i) many.push_back(Value::reference(g.addObject(first.classIndex, first.values)));
    arrayOf(g, "EpisodeData").values.assign(many.begin(), many.end());
  });
  // Shows that the stream itself stays small, so a limit on file size could not be what refuses
  // it.
  EXPECT_LT(bomb.size(), 60000u);
  GameData d;
  std::string error;
  EXPECT_FALSE(decodeSaveFile(bomb, d, &error));
  EXPECT_NE(error.find("shares its objects too widely"), std::string::npos) << error;
}

}  // namespace
}  // namespace vantrel
