// The data manager and the save file on disk: first and later runs, the operations that
// save and reload, damaged files, atomic saves and indices outside the graph.
#include "core/DataManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/CoreTypes.h"
#include "core/SaveFileFormat.h"
#include "core/SaveLoadData.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Transform.h"
#include "platform/ui/TextLabel.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Binary mode matters because the save bytes are compared exactly, and a text-mode read could
// translate line ends on some platforms. A file that cannot be opened gives an empty string rather
// than an error, so a missing save shows up in onDisk() as a decoding failure.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One temporary data directory; each app run is a fresh engine on it.
class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTypes<GameObject, Component, Behaviour, Transform, TextLabel>();
    registerCoreTypes();
  }

  // Starts the app again: a new engine and a data manager placed in its scene.
  DataManager* run() {
    // The manager belongs to an object in the old engine, so the pointer is cleared before that
    // engine goes.
    manager = nullptr;
    // The old engine must be gone before the new one is built. Assigning make_unique straight over
    // it would construct the new engine first, and two app runs would overlap on one directory.
    engine.reset();
    engine = std::make_unique<Engine>(testing::configIn(dir));
    manager = engine->createObject("Data")->addComponent<DataManager>();
    return manager;
  }
  fs::path file() const { return dir.path / "data" / "Vantrel.Data"; }
  // Decodes the file independently of the manager, so a test sees what was really saved and not
  // what is in memory. It uses EXPECT because gtest's ASSERT macros cannot be used in a function
  // that returns a value.
  GameData onDisk() const {
    GameData d;
    std::string error;
    EXPECT_TRUE(decodeSaveFile(readBytes(file()), d, &error)) << error;
    return d;
  }
  // The log belongs to the current engine, so after run() this holds the new run's lines alone,
  // and a reference taken earlier is dangling.
  const std::vector<std::string>& lines() { return engine->log().lines(); }

  // Declared before the engine, so it is destroyed after it and the directory outlives whatever
  // the engine does while shutting down.
  testing::TempDir dir;
  std::unique_ptr<Engine> engine;
  DataManager* manager = nullptr;
};

TEST_F(DataManagerTest, FirstRunWritesANewGameAndTheNextRunReadsIt) {
  run();
  EXPECT_EQ(lines(), std::vector<std::string>{"Default"});
  EXPECT_EQ(SaveLoadData::FilePath(), (dir.path / "data").string() + "/Vantrel.Data");
  const GameData first = onDisk();
  EXPECT_EQ(first.m_PlayerData.PlayerCoins, 0);
  ASSERT_EQ(first.m_EpisodeData.size(), 1u);
  // Slots in the graph can be null, so they are asserted before they are dereferenced.
  ASSERT_TRUE(first.m_EpisodeData[0]);
  const EpisodeData& e = *first.m_EpisodeData[0];
  EXPECT_EQ(e.EpisodeTotalLevel, 10);
  EXPECT_TRUE(e.Unlock);
  ASSERT_EQ(e.m_LevelData.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(e.m_LevelData[static_cast<size_t>(i)]);
    // Names count from 1 while indices count from 0: i = 0 expects "Level1" unlocked, i = 9
    // expects "Level10" locked.
    EXPECT_EQ(*e.m_LevelData[static_cast<size_t>(i)], LevelData("Level" + std::to_string(i + 1), i == 0));
  }
  ASSERT_EQ(first.m_WeaponData.m_Weapons.size(), 2u);
  for (const auto& c : first.m_WeaponData.m_Weapons) {
    ASSERT_TRUE(c);
    ASSERT_EQ(c->Weapon.size(), 5u);
    for (size_t w = 0; w < 5; ++w) {
      ASSERT_TRUE(c->Weapon[w]);
      EXPECT_EQ(*c->Weapon[w], WeaponSelectionData(w == 0));
    }
  }
  // The manager's graph and the decoded one were built separately, so this holds only if equality
  // compares the records' contents and not their addresses.
  EXPECT_EQ(manager->Data, first);

  run();
  EXPECT_EQ(lines(), std::vector<std::string>{"Load From file"});
  EXPECT_EQ(manager->Data, first);
  EXPECT_EQ(DataManager::Instance(), manager);
}

TEST_F(DataManagerTest, SetCoinsUpdatesTheLabelAndTheFile) {
  // The 200 coins are set in memory and not saved, so the 250 found on disk later shows that
  // SetCoins adds its argument to the current total and writes the result itself.
  run()->Data.m_PlayerData.PlayerCoins = 200;
  auto* label = engine->createObject("Coins")->addComponent<TextLabel>();
  manager->SetCoins(50, label);
  EXPECT_EQ(label->text, "X250");
  EXPECT_EQ(manager->GetCoins(), 250);
  EXPECT_EQ(onDisk().m_PlayerData.PlayerCoins, 250);
  // Without a label, as a scene event calls it by name.
  const OperationInfo* op = typeOf<DataManager>()->operation("SetCoins");
  ASSERT_TRUE(op);
  // The amount is signed: 250 + (-10) leaves 240, again saved without a call to Save().
  op->pick(Value(-10))->call(manager, Value(-10));
  EXPECT_EQ(onDisk().m_PlayerData.PlayerCoins, 240);
}

TEST_F(DataManagerTest, ChangesLastOnlyWhenSaved) {
  // With the current level at index 0 this unlocks index 1, in memory only. The new run reads the
  // file from the first start, where that level is still locked.
  run()->UnlockNextLevel();
  EXPECT_TRUE(manager->LevelIsUnlock(0, 1));
  run();
  EXPECT_FALSE(manager->LevelIsUnlock(0, 1));  // never saved

  manager->UnlockNextLevel();
  manager->Save();
  run();
  EXPECT_TRUE(manager->LevelIsUnlock(0, 1));

  // Unlike UnlockNextLevel, the two unlock-all operations write the file themselves, which is why
  // onDisk() follows with no Save() between.
  manager->UnlockAllLevels(0);
  manager->UnlockAllWeapons();
  const GameData d = onDisk();
  for (const auto& l : d.m_EpisodeData[0]->m_LevelData) EXPECT_TRUE(l->Unlock);
  for (const auto& c : d.m_WeaponData.m_Weapons)
    for (const auto& w : c->Weapon) EXPECT_TRUE(w->unlock);
  EXPECT_EQ(manager->Data, d);
}

TEST_F(DataManagerTest, ReloadReplacesTheGraph) {
  run()->Data.CurrentLevel = 3;
  manager->Load();  // the file still says 0
  EXPECT_EQ(manager->Data.CurrentLevel, 0);
  manager->Data.CurrentLevel = 3;
  // The save has to come before the load: in the opposite order the 3 would be replaced by the 0
  // still on disk, as happened with Load() above.
  manager->SaveAndLoad();
  EXPECT_EQ(manager->Data.CurrentLevel, 3);
  EXPECT_EQ(manager->CurrentLevelScene(), "Level4");
}

TEST_F(DataManagerTest, ASecondDataManagerDestroysItself) {
  // The file still holds 0 coins, so a second manager that loaded it over the shared state would
  // turn 77 into 0.
  run()->Data.m_PlayerData.PlayerCoins = 77;  // in memory only
  GameObject* second = engine->createObject("Data 2");
  second->addComponent<DataManager>();
  engine->frame();
  EXPECT_EQ(engine->find("Data 2", true), nullptr);
  EXPECT_EQ(DataManager::Instance(), manager);
  EXPECT_EQ(manager->GetCoins(), 77);
  // The first run logs "Default", so a "Load From file" line could come only from the second
  // manager reading the disk.
  EXPECT_EQ(engine->log().count("Load From file"), 0u);
}

TEST_F(DataManagerTest, IndicesOutsideTheGraphDoNothing) {
  run();
  // A new game has one episode with levels 0 to 9, so {0, 10} and {1, 0} are the first indices
  // past each end. The first pair is spelled out to fix the element type for the braced ones after
  // it.
  for (auto [episode, level] : {std::pair{-1, 0}, {0, -1}, {0, 10}, {1, 0}, {INT_MIN, INT_MAX}})
    EXPECT_FALSE(manager->LevelIsUnlock(episode, level)) << episode << "," << level;
  const GameData before = manager->Data;
  // {0, 9} is a valid level with no next one, so its scene name is "Level10" but nothing can be
  // unlocked. For {0, INT_MAX} the next index does not even fit in an int. The other two have no
  // such episode.
  for (auto [episode, level] : {std::pair{0, 9}, {0, INT_MAX}, {3, 0}, {-1, 2}}) {
    manager->Data.CurrentEpisode = episode;
    manager->Data.CurrentLevel = level;
    manager->UnlockNextLevel();
    EXPECT_EQ(manager->CurrentLevelScene(), episode == 0 && level == 9 ? "Level10" : "");
    // The indices are put back first, since otherwise they alone would make the comparison with
    // the earlier copy fail.
    manager->Data.CurrentEpisode = before.CurrentEpisode;
    manager->Data.CurrentLevel = before.CurrentLevel;
    EXPECT_EQ(manager->Data, before) << episode << "," << level;
  }
  manager->UnlockAllLevels(1);
  manager->UnlockAllLevels(-1);
  EXPECT_EQ(onDisk(), before);
}

TEST_F(DataManagerTest, DamagedFileIsKeptAsideAndANewGameStarts) {
  const std::string valid = encodeSaveFile(GameData());
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"garbage", "this is not a save file"},
      {"truncated", valid.substr(0, valid.size() / 2)},
      {"bad end record", valid.substr(0, valid.size() - 1) + "x"},
  };
  // Numbers the rounds from 1 because the name of the kept copy depends on it: ".damaged" first,
  // then ".damaged-2" up to ".damaged-4". The copies from earlier rounds stay in the directory, so
  // each new one needs a free name.
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    testing::writeFile(file(), c.bytes);
    run();
    const std::string aside = file().string() + (n == 1 ? ".damaged" : ".damaged-" + std::to_string(n));
    ASSERT_EQ(lines().size(), 2u) << c.name;
    // rfind with position 0 can match only at the start, so this is a prefix check. The reason
    // inside the parentheses is left open.
    EXPECT_EQ(lines()[0].rfind("Warning: Save file " + file().string() + " is damaged (", 0), 0u) << lines()[0];
    EXPECT_NE(lines()[0].find("kept as " + aside + "; starting a new game"), std::string::npos) << lines()[0];
    EXPECT_EQ(lines()[1], "Default");
    EXPECT_EQ(readBytes(aside), c.bytes) << c.name;
    EXPECT_EQ(onDisk(), GameData()) << c.name;
  }
}

TEST_F(DataManagerTest, EmptyAndSharedSlotsAreThePlayersProgress) {
  // A file whose inventory has an empty slot and whose levels share one record, as another
  // writer of the format leaves them: it is the player's game, not a damaged file.
  GameData saved;
  saved.m_PlayerData.PlayerCoins = 321;
  // The last of the five weapon slots in the second list is emptied.
  saved.m_WeaponData.m_Weapons[1]->Weapon[4] = nullptr;
  auto& levels = saved.m_EpisodeData[0]->m_LevelData;
  // Copies the slot, not the record, so indices 1 and 9 now lead to the same level.
  levels[9] = levels[1];
  testing::writeFile(file(), encodeSaveFile(saved));
  run();
  EXPECT_EQ(lines(), std::vector<std::string>{"Load From file"});
  EXPECT_FALSE(fs::exists(file().string() + ".damaged"));
  EXPECT_EQ(manager->GetCoins(), 321);
  EXPECT_EQ(manager->Data, saved);

  // The operations keep the empty slot and the sharing: unlocking level 1 unlocks level 9,
  // which is the same level; every weapon is unlocked but the empty slot stays empty.
  manager->Data.CurrentLevel = 0;
  manager->UnlockNextLevel();
  EXPECT_TRUE(manager->LevelIsUnlock(0, 9));
  manager->UnlockAllWeapons();
  const GameData d = onDisk();
  EXPECT_FALSE(d.m_WeaponData.m_Weapons[1]->Weapon[4]);
  EXPECT_TRUE(d.m_WeaponData.m_Weapons[1]->Weapon[3]->unlock);
  // The slots themselves are compared, not the levels behind them: the sharing has to survive
  // encoding and decoding, not just the values.
  EXPECT_EQ(d.m_EpisodeData[0]->m_LevelData[9], d.m_EpisodeData[0]->m_LevelData[1]);
  EXPECT_TRUE(d.m_EpisodeData[0]->m_LevelData[9]->Unlock);
  EXPECT_EQ(manager->Data, d);
  manager->UnlockAllLevels(0);
  const GameData all = onDisk();
  for (const auto& l : all.m_EpisodeData[0]->m_LevelData) EXPECT_TRUE(l->Unlock);
}

TEST_F(DataManagerTest, MissingFileOnLoadLeavesNoData) {
  run();
  // Removing the file under a running manager differs from a first start: Load() reports an error
  // and leaves no data instead of creating a new game.
  fs::remove(file());
  manager->Load();
  EXPECT_EQ(lines().back(), "Error: No File Found");
  EXPECT_FALSE(manager->hasData());
  EXPECT_EQ(manager->GetCoins(), 0);
  // With no data, these three calls must change nothing and must not create a file, or an empty
  // game could later be taken for the player's progress.
  manager->SetCoins(5);
  manager->UnlockAllWeapons();
  manager->Save();
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(DataManagerTest, SavesReplaceTheFileInOneStep) {
  run();
  const std::string before = readBytes(file());
  // A directory where the temporary file would go: the save fails and the file stays whole.
  fs::create_directory(file().string() + ".tmp");
  manager->Data.m_PlayerData.PlayerCoins = 5;
  // The failure is reported by the return value as well as the log, and the 5 coins stay in memory
  // for the second attempt.
  EXPECT_FALSE(SaveLoadData::SaveData(manager->Data));
  EXPECT_EQ(lines().back().rfind("Error: Could not save " + file().string() + ": cannot create", 0), 0u) << lines().back();
  EXPECT_EQ(readBytes(file()), before);
  // The directory is empty, so remove() can delete it and clear the path for the temporary file.
  fs::remove(file().string() + ".tmp");
  EXPECT_TRUE(SaveLoadData::SaveData(manager->Data));
  EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
  EXPECT_EQ(onDisk().m_PlayerData.PlayerCoins, 5);
}

}  // namespace
}  // namespace vantrel
