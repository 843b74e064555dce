// The direct writer of the save file against the general one (graph, then nrbf::writeGraph):
// the same bytes for every graph it takes, and it leaves shared records to the general one.
#include "core/SaveStreamWriter.h"

#include <gtest/gtest.h>

#include <random>

#include "core/SaveFileFormat.h"

namespace vantrel {
namespace {

// A graph with random values, names from a pool of twelve (so that a name comes back both
// within and beyond the general writer's window of recent texts), empty slots, long runs of
// them, and empty or missing categories and episodes.
GameData randomGame(std::mt19937& rng) {
  static const std::string names[] = {"Weapon", "Level1", "Level2", "", "Spade \xc3\xa9", std::string(300, 'x'),
                                      "a", "b", "c", "d", "e", "Level10"};
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto name = [&] { return names[pick(12)]; };
  GameData d(GameData::Empty{});
  d.m_PlayerData.PlayerCoins = static_cast<int>(rng());
  d.m_CharacterData.CurrentCharacter = pick(5) - 2;
  d.m_WeaponData.CurrentLightWeapon = pick(3);
  d.m_WeaponData.CurrentRangedWeapon = -pick(3);
  d.CurrentEpisode = pick(4);
  d.CurrentLevel = static_cast<int>(rng());
  const int nulls = pick(4);  // 1 in `nulls + 1` slots is empty; none when 0
  auto empty = [&] { return nulls > 0 && pick(nulls + 1) == 0; };
  for (int c = pick(4); c > 0; --c) {
    if (empty()) {
      d.m_WeaponData.m_Weapons.emplace_back();
      continue;
    }
    auto& cat = d.m_WeaponData.m_Weapons.emplace_back(std::make_shared<WeaponCategoriesData>(pick(12)));
    for (auto& w : cat->Weapon) {
      if (empty()) continue;
      w = std::make_shared<WeaponSelectionData>(pick(2) == 0);
      w->Name = name();
    }
  }
  for (int e = pick(4); e > 0; --e) {
    if (empty()) {
      d.m_EpisodeData.emplace_back();
      continue;
    }
    const int levels = pick(3) == 0 ? 258 + pick(3) : pick(14);
    auto& ep = d.m_EpisodeData.emplace_back(std::make_shared<EpisodeData>(levels, pick(2) == 0));
    ep->EpisodeTotalLevel = pick(3) == 0 ? -7 : levels;
    // Runs of 255, 256 and 257 empty slots in the big episodes: the null records of both lengths.
    const bool sparse = levels > 256 && pick(2) == 0;
    for (size_t i = 0; i < ep->m_LevelData.size(); ++i) {
      if (sparse ? i + 3 < ep->m_LevelData.size() : empty()) continue;
      ep->m_LevelData[i] = std::make_shared<LevelData>(name(), pick(2) == 0);
    }
  }
  return d;
}

TEST(SaveStreamWriter, WritesTheGeneralWritersBytes) {
  std::vector<GameData> games = {GameData(), GameData(GameData::Empty{})};
  std::mt19937 rng(20270101);
  for (int i = 0; i < 400; ++i) games.push_back(randomGame(rng));
  for (size_t i = 0; i < games.size(); ++i) {
    std::string direct;
    ASSERT_TRUE(writeSaveStream(games[i], direct)) << "game " << i;
    ASSERT_EQ(direct, encodeSaveFileByGraph(games[i])) << "game " << i;
    GameData back;
    std::string error;
    ASSERT_TRUE(decodeSaveFile(direct, back, &error)) << "game " << i << ": " << error;
    EXPECT_EQ(back, games[i]) << "game " << i;
  }
}

TEST(SaveStreamWriter, LeavesRecordsWithOtherOwnersToTheGeneralWriter) {
  GameData shared;
  shared.m_EpisodeData[0]->m_LevelData[4] = shared.m_EpisodeData[0]->m_LevelData[1];
  GameData sharedWeapon;
  sharedWeapon.m_WeaponData.m_Weapons[1]->Weapon[0] = sharedWeapon.m_WeaponData.m_Weapons[0]->Weapon[3];
  GameData held;
  const std::shared_ptr<EpisodeData> outside = held.m_EpisodeData[0];
  for (const GameData* d : {&shared, &sharedWeapon, &held}) {
    std::string direct;
    EXPECT_FALSE(writeSaveStream(*d, direct));
    EXPECT_EQ(encodeSaveFile(*d), encodeSaveFileByGraph(*d));
  }
}

}  // namespace
}  // namespace vantrel
