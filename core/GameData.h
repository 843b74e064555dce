#pragma once
// The save-data records: the object graph rooted in GameData that the save file holds.
// Plain data; members are in file order. The constructors build a new game's values.
#include <string>
#include <utility>
#include <vector>

#include "platform/reflect/TypeMacros.h"

namespace vantrel {

struct PlayerData {
  VANTREL_RECORD(PlayerData)
  int PlayerCoins = 0;  // the coin balance

  explicit PlayerData(int coins = 0) : PlayerCoins(coins) {}

  bool operator==(const PlayerData&) const = default;
};

struct CharacterData {
  VANTREL_RECORD(CharacterData)
  int CurrentCharacter = 0;  // index of the chosen character

  explicit CharacterData(int index = 0) : CurrentCharacter(index) {}

  bool operator==(const CharacterData&) const = default;
};

struct WeaponSelectionData {
  VANTREL_RECORD(WeaponSelectionData)
  std::string Name = "Weapon";
  bool unlock = false;

  explicit WeaponSelectionData(bool unlocked = false) : unlock(unlocked) {}

  bool operator==(const WeaponSelectionData&) const = default;
};

struct WeaponCategoriesData {
  VANTREL_RECORD(WeaponCategoriesData)
  std::vector<WeaponSelectionData> Weapon;

  // `size` slots, each a locked weapon until the owner fills them.
  explicit WeaponCategoriesData(int size = 0) : Weapon(size > 0 ? static_cast<size_t>(size) : 0) {}

  bool operator==(const WeaponCategoriesData&) const = default;
};

struct WeaponData {
  VANTREL_RECORD(WeaponData)
  static constexpr int kCategories = 2;
  static constexpr int kWeaponsPerCategory = 5;
  struct Empty {};

  int CurrentLightWeapon = 0;
  int CurrentHeavyWeapon = 0;
  int CurrentRangedWeapon = 0;
  std::vector<WeaponCategoriesData> m_Weapons;

  // A new game's inventory: two categories of five, the first of each unlocked.
  WeaponData() {
    m_Weapons.reserve(kCategories);
    for (int c = 0; c < kCategories; ++c) {
      WeaponCategoriesData& cat = m_Weapons.emplace_back(kWeaponsPerCategory);
      for (int w = 0; w < kWeaponsPerCategory; ++w) cat.Weapon[static_cast<size_t>(w)] = WeaponSelectionData(w == 0);
    }
  }
  // No categories: for filling from a file.
  explicit WeaponData(Empty) {}

  bool operator==(const WeaponData&) const = default;
};

struct LevelData {
  VANTREL_RECORD(LevelData)
  std::string LevelSceneName;
  bool Unlock = false;

  explicit LevelData(std::string scene = {}, bool unlocked = false)
      : LevelSceneName(std::move(scene)), Unlock(unlocked) {}

  bool operator==(const LevelData&) const = default;
};

struct EpisodeData {
  VANTREL_RECORD(EpisodeData)
  int EpisodeTotalLevel = 0;
  bool Unlock = false;
  std::vector<LevelData> m_LevelData;

  // `levels` empty level slots; the owner fills them.
  explicit EpisodeData(int levels = 0, bool unlocked = false)
      : EpisodeTotalLevel(levels), Unlock(unlocked), m_LevelData(levels > 0 ? static_cast<size_t>(levels) : 0) {}

  bool operator==(const EpisodeData&) const = default;
};

struct GameData {
  VANTREL_RECORD(GameData)
  static constexpr int kLevelsPerEpisode = 10;
  struct Empty {};

  PlayerData m_PlayerData;
  CharacterData m_CharacterData;
  WeaponData m_WeaponData;
  int CurrentEpisode = 0;
  int CurrentLevel = 0;
  std::vector<EpisodeData> m_EpisodeData;

  // A new game: coins 0, character 0, the new inventory, and one unlocked episode whose ten
  // levels "Level1" ... "Level10" are locked except the first.
  GameData() {
    EpisodeData& e = m_EpisodeData.emplace_back(kLevelsPerEpisode, true);
    for (int i = 0; i < kLevelsPerEpisode; ++i)
      e.m_LevelData[static_cast<size_t>(i)] = LevelData("Level" + std::to_string(i + 1), i == 0);
  }
  // No weapons and no episodes: for filling from a file, and the state of having no data.
  explicit GameData(Empty) : m_WeaponData(WeaponData::Empty{}) {}

  bool operator==(const GameData&) const = default;
};

}  // namespace vantrel
