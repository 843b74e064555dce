#pragma once
// The save-data records: the object graph rooted in GameData that the save file holds.
// Plain data; members are in file order. The constructors build a new game's values.
//
// Array slots hold their records by shared pointer, as the file does: a slot may be empty
// (null in the file), and two slots may hold the same record, so that a change through one
// shows in the other and the record is written once. Comparison is by value (an empty slot
// equals only an empty slot); copying a GameData copies the whole graph, keeping which slots
// share a record, so that a copy never reaches into the original.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/reflect/TypeMacros.h"

namespace vantrel {

// Whether two slot arrays hold equal values slot by slot.
template <class T>
bool sameSlots(const std::vector<std::shared_ptr<T>>& a, const std::vector<std::shared_ptr<T>>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!a[i] != !b[i]) return false;
    if (a[i] && a[i] != b[i] && !(*a[i] == *b[i])) return false;
  }
  return true;
}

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
  std::vector<std::shared_ptr<WeaponSelectionData>> Weapon;

  // `size` empty slots; the owner fills them.
  explicit WeaponCategoriesData(int size = 0) : Weapon(size > 0 ? static_cast<size_t>(size) : 0) {}

  bool operator==(const WeaponCategoriesData& o) const { return sameSlots(Weapon, o.Weapon); }
};

struct WeaponData {
  VANTREL_RECORD(WeaponData)
  static constexpr int kCategories = 2;
  static constexpr int kWeaponsPerCategory = 5;
  struct Empty {};

  int CurrentLightWeapon = 0;
  int CurrentHeavyWeapon = 0;
  int CurrentRangedWeapon = 0;
  std::vector<std::shared_ptr<WeaponCategoriesData>> m_Weapons;

  // A new game's inventory: two categories of five, the first of each unlocked.
  WeaponData() {
    m_Weapons.reserve(kCategories);
    for (int c = 0; c < kCategories; ++c) {
      auto& cat = m_Weapons.emplace_back(std::make_shared<WeaponCategoriesData>(kWeaponsPerCategory));
      for (int w = 0; w < kWeaponsPerCategory; ++w)
        cat->Weapon[static_cast<size_t>(w)] = std::make_shared<WeaponSelectionData>(w == 0);
    }
  }
  // No categories: for filling from a file.
  explicit WeaponData(Empty) {}

  bool operator==(const WeaponData& o) const {
    return CurrentLightWeapon == o.CurrentLightWeapon && CurrentHeavyWeapon == o.CurrentHeavyWeapon &&
           CurrentRangedWeapon == o.CurrentRangedWeapon && sameSlots(m_Weapons, o.m_Weapons);
  }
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
  std::vector<std::shared_ptr<LevelData>> m_LevelData;

  // `levels` empty level slots; the owner fills them.
  explicit EpisodeData(int levels = 0, bool unlocked = false)
      : EpisodeTotalLevel(levels), Unlock(unlocked), m_LevelData(levels > 0 ? static_cast<size_t>(levels) : 0) {}

  bool operator==(const EpisodeData& o) const {
    return EpisodeTotalLevel == o.EpisodeTotalLevel && Unlock == o.Unlock && sameSlots(m_LevelData, o.m_LevelData);
  }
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
  std::vector<std::shared_ptr<EpisodeData>> m_EpisodeData;

  // A new game: coins 0, character 0, the new inventory, and one unlocked episode whose ten
  // levels "Level1" ... "Level10" are locked except the first.
  GameData();
  // No weapons and no episodes: for filling from a file, and the state of having no data.
  explicit GameData(Empty) : m_WeaponData(WeaponData::Empty{}) {}

  // A copy is a graph of its own with the same sharing between its slots.
  GameData(const GameData& other);
  GameData& operator=(const GameData& other);
  GameData(GameData&&) noexcept = default;
  GameData& operator=(GameData&&) noexcept = default;

  bool operator==(const GameData& o) const {
    return m_PlayerData == o.m_PlayerData && m_CharacterData == o.m_CharacterData && m_WeaponData == o.m_WeaponData &&
           CurrentEpisode == o.CurrentEpisode && CurrentLevel == o.CurrentLevel &&
           sameSlots(m_EpisodeData, o.m_EpisodeData);
  }
};

}  // namespace vantrel
