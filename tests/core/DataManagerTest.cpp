// The data manager and the save file on disk: first and later runs, the operations that
// save and reload, damaged files, atomic saves and indices outside the graph.
#include "core/DataManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sys/stat.h>

#include "core/CoreTypes.h"
#include "core/SaveFileFormat.h"
#include "core/SaveLoadData.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Transform.h"
#include "platform/ui/TextLabel.h"
#include "support/EngineTestSupport.h"
#include "support/FilePermissions.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Exercises the data manager against real files in a temporary folder, from a first run through
// damage, failed writes and files that cannot be read. Each call of run() stands for one start of
// the app: it replaces the engine but keeps the folder, so only what was saved carries over. Tests
// change the game through the manager, then compare three things: the manager's graph in memory,
// the file as onDisk() decodes it, and the log lines of the current engine. Permissions, links,
// FIFOs and directories are set up with ordinary file system calls before the run or save under
// test.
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
    // The manager belongs to a scene of the old engine, so the pointer is dropped before that
    // engine goes. The old engine is destroyed before the new one is built, so two runs do not
    // share the folder at the same time.
    manager = nullptr;
    engine.reset();
    engine = std::make_unique<Engine>(testing::configIn(dir));
    manager = engine->createObject("Data")->addComponent<DataManager>();
    return manager;
  }
  fs::path file() const { return dir.path / "data" / "Vantrel.Data"; }
  GameData onDisk() const {
    // Decodes the bytes directly, without the manager, so a test can tell what was saved from what
    // is only in memory. A failed decode is reported as a test failure and the function still
    // returns.
    GameData d;
    std::string error;
    EXPECT_TRUE(decodeSaveFile(readBytes(file()), d, &error)) << error;
    return d;
  }
  const std::vector<std::string>& lines() { return engine->log().lines(); }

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
  ASSERT_TRUE(first.m_EpisodeData[0]);
  const EpisodeData& e = *first.m_EpisodeData[0];
  EXPECT_EQ(e.EpisodeTotalLevel, 10);
  EXPECT_TRUE(e.Unlock);
  ASSERT_EQ(e.m_LevelData.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(e.m_LevelData[static_cast<size_t>(i)]);
    // Index i holds the record named "Level" plus i + 1, so index 0 is "Level1" and index 9 is
    // "Level10". Only index 0 starts unlocked.
    EXPECT_EQ(*e.m_LevelData[static_cast<size_t>(i)], LevelData("Level" + std::to_string(i + 1), i == 0));
  }
  ASSERT_EQ(first.m_WeaponData.m_Weapons.size(), 2u);
  for (const auto& c : first.m_WeaponData.m_Weapons) {
    ASSERT_TRUE(c);
    ASSERT_EQ(c->Weapon.size(), 5u);
    for (size_t w = 0; w < 5; ++w) {
      ASSERT_TRUE(c->Weapon[w]);
      // Both weapon groups start with slot 0 unlocked and slots 1 to 4 locked.
      EXPECT_EQ(*c->Weapon[w], WeaponSelectionData(w == 0));
    }
  }
  EXPECT_EQ(manager->Data, first);

  run();
  // The log belongs to the new engine, so this is the whole output of the second run: it loaded
  // the file and did not start a new game.
  EXPECT_EQ(lines(), std::vector<std::string>{"Load From file"});
  EXPECT_EQ(manager->Data, first);
  EXPECT_EQ(DataManager::Instance(), manager);
}

TEST_F(DataManagerTest, SetCoinsUpdatesTheLabelAndTheFile) {
  run()->Data.m_PlayerData.PlayerCoins = 200;
  auto* label = engine->createObject("Coins")->addComponent<TextLabel>();
  manager->SetCoins(50, label);
  // SetCoins adds to the balance instead of replacing it: 200 + 50 = 250, shown with an "X" in
  // front.
  EXPECT_EQ(label->text, "X250");
  EXPECT_EQ(manager->GetCoins(), 250);
  EXPECT_EQ(onDisk().m_PlayerData.PlayerCoins, 250);
  // Without a label, as a scene event calls it by name.
  const OperationInfo* op = typeOf<DataManager>()->operation("SetCoins");
  ASSERT_TRUE(op);
  // The argument is given twice, first to pick the form of the operation that fits it and then to
  // make the call. A negative amount takes coins away: 250 - 10 = 240.
  op->pick(Value(-10))->call(manager, Value(-10));
  EXPECT_EQ(onDisk().m_PlayerData.PlayerCoins, 240);
}

TEST_F(DataManagerTest, ChangesLastOnlyWhenSaved) {
  run()->UnlockNextLevel();
  // Level arguments count from 0, so (0, 1) is the second level, "Level2".
  EXPECT_TRUE(manager->LevelIsUnlock(0, 1));
  run();
  EXPECT_FALSE(manager->LevelIsUnlock(0, 1));  // never saved

  manager->UnlockNextLevel();
  // The same unlock as before, now followed by a save. That is the only difference between the run
  // that forgets it and the run that keeps it.
  manager->Save();
  run();
  EXPECT_TRUE(manager->LevelIsUnlock(0, 1));

  manager->UnlockAllLevels(0);
  manager->UnlockAllWeapons();
  // No Save() comes before this read, so the two UnlockAll operations must have written the file
  // themselves.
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
  // The same change as above survives here because it is written before the file is read back.
  manager->SaveAndLoad();
  EXPECT_EQ(manager->Data.CurrentLevel, 3);
  // The scene name counts from 1 while the index counts from 0, so index 3 gives "Level4".
  EXPECT_EQ(manager->CurrentLevelScene(), "Level4");
}

TEST_F(DataManagerTest, ASecondDataManagerDestroysItself) {
  run()->Data.m_PlayerData.PlayerCoins = 77;  // in memory only
  GameObject* second = engine->createObject("Data 2");
  second->addComponent<DataManager>();
  // The second manager's object is gone only after a frame has run, so the lookup below has to
  // wait for it.
  engine->frame();
  EXPECT_EQ(engine->find("Data 2", true), nullptr);
  EXPECT_EQ(DataManager::Instance(), manager);
  // The file still holds 0 coins. Had the second manager loaded it into the shared game, the 77
  // would be lost.
  EXPECT_EQ(manager->GetCoins(), 77);
  EXPECT_EQ(engine->log().count("Load From file"), 0u);
}

TEST_F(DataManagerTest, IndicesOutsideTheGraphDoNothing) {
  run();
  // The graph has one episode with ten levels, so (0, 10) and (1, 0) are each one past the end.
  // The negative and extreme values check that both bounds are tested before indexing.
  for (auto [episode, level] : {std::pair{-1, 0}, {0, -1}, {0, 10}, {1, 0}, {INT_MIN, INT_MAX}})
    EXPECT_FALSE(manager->LevelIsUnlock(episode, level)) << episode << "," << level;
  const GameData before = manager->Data;
  // (0, 9) is a valid position whose next level does not exist. With INT_MAX, adding 1 to find the
  // next level would overflow, so the range has to be checked first.
  for (auto [episode, level] : {std::pair{0, 9}, {0, INT_MAX}, {3, 0}, {-1, 2}}) {
    manager->Data.CurrentEpisode = episode;
    manager->Data.CurrentLevel = level;
    manager->UnlockNextLevel();
    // The last level still has a scene although nothing follows it. A position outside the graph
    // gives an empty name.
    EXPECT_EQ(manager->CurrentLevelScene(), episode == 0 && level == 9 ? "Level10" : "");
    // The position is part of GameData, so both fields are put back before the comparison. What
    // remains would be a change made by UnlockNextLevel.
    manager->Data.CurrentEpisode = before.CurrentEpisode;
    manager->Data.CurrentLevel = before.CurrentLevel;
    EXPECT_EQ(manager->Data, before) << episode << "," << level;
  }
  manager->UnlockAllLevels(1);
  manager->UnlockAllLevels(-1);
  EXPECT_EQ(onDisk(), before);
}

TEST_F(DataManagerTest, DamagedFileIsKeptAsideAndANewGameStarts) {
  // The last two cases are cut from a real encoded game, so they start out well-formed and fail
  // later in decoding than the plain garbage does.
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
  // All cases share one folder, and the copies set aside by earlier cases stay there. The first
  // copy is therefore ".damaged" and the following ones are ".damaged-2", ".damaged-3" and
  // ".damaged-4".
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    testing::writeFile(file(), c.bytes);
    run();
    const std::string aside = file().string() + (n == 1 ? ".damaged" : ".damaged-" + std::to_string(n));
    ASSERT_EQ(lines().size(), 2u) << c.name;
    // rfind with position 0 tests for a prefix. The reason in the parentheses depends on the kind
    // of damage, so the text before it and after it are checked separately.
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
  saved.m_WeaponData.m_Weapons[1]->Weapon[4] = nullptr;
  auto& levels = saved.m_EpisodeData[0]->m_LevelData;
  // Copies the pointer, not the record, so indices 1 and 9 now refer to one level.
  levels[9] = levels[1];
  testing::writeFile(file(), encodeSaveFile(saved));
  run();
  EXPECT_EQ(lines(), std::vector<std::string>{"Load From file"});
  EXPECT_FALSE(fs::exists(file().string() + ".damaged"));
  EXPECT_EQ(manager->GetCoins(), 321);
  // The loaded graph must match in full, including the empty slot.
  EXPECT_EQ(manager->Data, saved);

  // The operations keep the empty slot and the sharing: unlocking level 1 unlocks level 9,
  // which is the same level; every weapon is unlocked but the empty slot stays empty.
  manager->Data.CurrentLevel = 0;
  manager->UnlockNextLevel();
  EXPECT_TRUE(manager->LevelIsUnlock(0, 9));
  manager->UnlockAllWeapons();
  // UnlockNextLevel does not save. UnlockAllWeapons does, and it writes the whole graph, so the
  // level unlocked before it is on disk as well.
  const GameData d = onDisk();
  EXPECT_FALSE(d.m_WeaponData.m_Weapons[1]->Weapon[4]);
  EXPECT_TRUE(d.m_WeaponData.m_Weapons[1]->Weapon[3]->unlock);
  // Compares the pointers, so two separate records with equal contents would fail. The sharing has
  // to survive both saving and loading.
  EXPECT_EQ(d.m_EpisodeData[0]->m_LevelData[9], d.m_EpisodeData[0]->m_LevelData[1]);
  EXPECT_TRUE(d.m_EpisodeData[0]->m_LevelData[9]->Unlock);
  EXPECT_EQ(manager->Data, d);
  manager->UnlockAllLevels(0);
  const GameData all = onDisk();
  for (const auto& l : all.m_EpisodeData[0]->m_LevelData) EXPECT_TRUE(l->Unlock);
}

TEST_F(DataManagerTest, MissingFileOnLoadLeavesNoData) {
  run();
  fs::remove(file());
  // A missing file at startup begins a new game, but a missing file on an explicit Load() is an
  // error and drops the data in memory.
  manager->Load();
  EXPECT_EQ(lines().back(), "Error: No File Found");
  EXPECT_FALSE(manager->hasData());
  EXPECT_EQ(manager->GetCoins(), 0);
  manager->SetCoins(5);
  manager->UnlockAllWeapons();
  manager->Save();
  // With no data the three calls above have nothing to write, so they must not create a file that
  // would later be read as the player's game.
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(DataManagerTest, SavesReplaceTheFileInOneStep) {
  run();
  const std::string before = readBytes(file());
  // A directory where the temporary file would go: the save fails and the file stays whole.
  fs::create_directory(file().string() + ".tmp");
  manager->Data.m_PlayerData.PlayerCoins = 5;
  // Calls the save directly for its result. It fails while creating the temporary file, before the
  // real file is touched.
  EXPECT_FALSE(SaveLoadData::SaveData(manager->Data));
  EXPECT_EQ(lines().back().rfind("Error: Could not save " + file().string() + ": cannot create", 0), 0u) << lines().back();
  EXPECT_EQ(readBytes(file()), before);
  fs::remove(file().string() + ".tmp");
  EXPECT_TRUE(SaveLoadData::SaveData(manager->Data));
  // A completed save leaves no temporary file behind.
  EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
  EXPECT_EQ(onDisk().m_PlayerData.PlayerCoins, 5);
}

TEST_F(DataManagerTest, AFailedSaveKeepsTheSessionAndTriesAgainAtTheNextSave) {
  run()->SetCoins(10);
  // A directory takes the save path in the middle of the session: saves fail.
  fs::remove(file());
  fs::create_directory(file());
  // A file inside keeps the directory from being empty, so it cannot simply be removed or replaced
  // by the save.
  testing::writeFile(file() / "inside", "x");
  engine->log().clear();
  manager->SetCoins(5);
  manager->SetCoins(3);
  EXPECT_TRUE(manager->hasData());
  // 10 + 5 + 3 = 18: each failed save keeps its change in memory, and the later call adds to it.
  EXPECT_EQ(manager->GetCoins(), 18) << "the session's coins stay in memory";
  ASSERT_EQ(lines().size(), 2u) << "one line per failed save";
  for (const std::string& line : lines())
    EXPECT_EQ(line.rfind("Error: Could not save " + file().string() + ": cannot replace it: ", 0), 0u) << line;
  // The way is clear again: the next save writes everything the session has.
  fs::remove_all(file());
  manager->SetCoins(1);
  EXPECT_EQ(manager->GetCoins(), 19);
  // 18 + 1 = 19 on disk shows that the two amounts whose saves failed were written along with the
  // new one.
  EXPECT_EQ(onDisk().m_PlayerData.PlayerCoins, 19);
}

TEST_F(DataManagerTest, AFileThatCannotBeReadIsLeftAndNeverSavedOver) {
  GameData saved;
  saved.m_PlayerData.PlayerCoins = 321;
  const std::string bytes = encodeSaveFile(saved);
  testing::writeFile(file(), bytes);
  // The contents are a valid game and only reading is denied, so moving the file aside as damaged
  // would take away good progress.
  fs::permissions(file(), fs::perms::none);
  testing::withFilePermissions([&] {
    run();
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[0], "Error: Save file " + file().string() +
                              " cannot be read (Permission denied); left as it is, and this session's new game is "
                              "not saved over it");
    EXPECT_EQ(lines()[1], "Default");
    EXPECT_FALSE(fs::exists(file().string() + ".damaged")) << "not moved aside";
    // The session plays a new game in memory; its saves leave the player's file alone.
    manager->SetCoins(5);
    manager->UnlockAllWeapons();
    EXPECT_EQ(manager->GetCoins(), 5);
    // Saves held back for this reason add no log lines; the one error at startup covers the
    // session.
    EXPECT_EQ(lines().size(), 2u);
  });
  // Reading is allowed again so that the bytes can be compared with those written before the run.
  fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readBytes(file()), bytes);
  // Once the player moves the file away, saving goes on.
  fs::rename(file(), dir.path / "mine.Data");
  manager->SetCoins(2);
  // 5 + 2 = 7: the coins earned while saving was held back are included in the first save that
  // goes through.
  EXPECT_EQ(onDisk().m_PlayerData.PlayerCoins, 7);
  // The next run with the file readable again reads the player's game.
  fs::rename(dir.path / "mine.Data", file());
  run();
  // The rename replaced the session's file of 7 coins, so this run finds the original 321.
  EXPECT_EQ(manager->GetCoins(), 321);
}

// Each case puts something at the save path that a plain read could handle badly: a FIFO can
// block, /dev/zero has no end, and a huge file would fill memory. The run must decide from the
// kind and size, move the entry aside and start a new game.
TEST_F(DataManagerTest, WhatIsNoSaveFileIsKeptAsideWithoutReadingIt) {
  struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to this pointer type. They return void, which
    // ASSERT_EQ needs, and a failure there leaves only the lambda.
    void (*make)(const fs::path& f);
    std::string reason;
  };
  const Case cases[] = {
      {"a directory", [](const fs::path& f) { fs::create_directories(f); }, "is not a regular file (a directory)"},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "is not a regular file (a FIFO)"},
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       "is not a regular file (a character device)"},
      {"a file of 100 MB (sparse)",
       [](const fs::path& f) {
         testing::writeFile(f, "x");
         // Growing the one-byte file sets its size without writing the data. 100,000,000 bytes is
         // well over 8 MiB, which is 8,388,608.
         fs::resize_file(f, 100'000'000);
       },
       "is too large (larger than 8 MiB)"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++n;
    // The data folder does not exist before the first run, and the entry is made inside it.
    fs::create_directories(file().parent_path());
    c.make(file());
    run();
    const std::string aside = file().string() + (n == 1 ? ".damaged" : ".damaged-" + std::to_string(n));
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[0], "Warning: Save file " + file().string() + " " + c.reason + "; kept as " + aside +
                              "; starting a new game");
    EXPECT_EQ(lines()[1], "Default");
    EXPECT_EQ(onDisk(), GameData());
    // The run has just saved a new game here. mkfifo and create_symlink fail when the name is
    // taken, so it is removed for the next case.
    fs::remove(file());
  }
}

TEST_F(DataManagerTest, ALinkPlantedAtTheTemporaryNameIsNeverFollowed) {
  run()->SetCoins(4);
  const fs::path victim = dir.path / "outside.txt";
  testing::writeFile(victim, "not yours");
  fs::create_symlink(victim, file().string() + ".tmp");
  manager->SetCoins(6);
  EXPECT_EQ(readBytes(victim), "not yours");
  // symlink_status looks at the link itself. Plain exists() would follow it to the victim file and
  // report that the name is still in use.
  EXPECT_FALSE(fs::exists(fs::symlink_status(file().string() + ".tmp")));
  // 4 + 6 = 10: the save went through in spite of the link, without writing to the file it pointed
  // at.
  EXPECT_EQ(onDisk().m_PlayerData.PlayerCoins, 10);
}

TEST_F(DataManagerTest, DamagedCopiesNeverRunOutOfNames) {
  // Every name up to ".damaged-99999" is taken by earlier damaged copies.
  fs::create_directories(file().parent_path());
  testing::writeFile(file().string() + ".damaged", "1");
  // Numbering starts at 2 because the first copy has no number. The loop leaves no gap, so the
  // next free name is ".damaged-100000".
  for (int i = 2; i <= 99999; ++i) {
    const std::string name = file().string() + ".damaged-" + std::to_string(i);
    std::FILE* f = std::fopen(name.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
  }
  testing::writeFile(file(), "the player's damaged game");
  run();
  const std::string aside = file().string() + ".damaged-100000";
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_NE(lines()[0].find("kept as " + aside + "; starting a new game"), std::string::npos) << lines()[0];
  EXPECT_EQ(readBytes(aside), "the player's damaged game");
  // The oldest copy keeps its contents, so no earlier copy was given up to make room.
  EXPECT_EQ(readBytes(file().string() + ".damaged"), "1");

  // A damaged file that cannot be moved aside at all stays, and the new game is not saved
  // over it.
  const std::string valid = encodeSaveFile(GameData());
  testing::writeFile(file(), "damaged again");
  const fs::path folder = file().parent_path();
  testing::withFilePermissions([&] {
    // Without write permission on the folder its files can be read but not renamed, so the damage
    // is found and the move then fails.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    run();
    // Put back before the checks, because a failing ASSERT leaves the lambda at once and would
    // leave the folder locked.
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_NE(lines()[0].find("could not move it aside: Permission denied; left as it is, and this session's new "
                              "game is not saved over it"),
              std::string::npos)
        << lines()[0];
    manager->SetCoins(3);
    // The folder can be written again by now, so it is the session's own decision from startup
    // that keeps the file as it is.
    EXPECT_EQ(readBytes(file()), "damaged again");
  });
}

}  // namespace
}  // namespace vantrel
