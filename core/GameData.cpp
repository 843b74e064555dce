/*
 * Registers the members of the save records under fixed names, which is how code outside these
 * structs reaches them. GameData names its nested records and slot arrays, and those records
 * describe their own members in turn. Changing a string here changes the name a field is looked up
 * by, even if the C++ member stays the same.
 */
#include "core/GameData.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

// Field names are the save file's member names, readable by name from scenarios.

void PlayerData::reflect(TypeBuilder<PlayerData>& t) { t.field("PlayerCoins", &PlayerData::PlayerCoins); }

void CharacterData::reflect(TypeBuilder<CharacterData>& t) {
  t.field("CurrentCharacter", &CharacterData::CurrentCharacter);
}

void WeaponSelectionData::reflect(TypeBuilder<WeaponSelectionData>& t) {
  t.field("Name", &WeaponSelectionData::Name).field("unlock", &WeaponSelectionData::unlock);
}

void WeaponCategoriesData::reflect(TypeBuilder<WeaponCategoriesData>& t) {
  t.field("Weapon", &WeaponCategoriesData::Weapon);
}

void WeaponData::reflect(TypeBuilder<WeaponData>& t) {
  t.field("CurrentLightWeapon", &WeaponData::CurrentLightWeapon)
      .field("CurrentHeavyWeapon", &WeaponData::CurrentHeavyWeapon)
      .field("CurrentRangedWeapon", &WeaponData::CurrentRangedWeapon)
      .field("m_Weapons", &WeaponData::m_Weapons);
}

void LevelData::reflect(TypeBuilder<LevelData>& t) {
  t.field("LevelSceneName", &LevelData::LevelSceneName).field("Unlock", &LevelData::Unlock);
}

// EpisodeTotalLevel is stored apart from the length of m_LevelData. A new game sets both to 10,
// but nothing ties them together afterwards, so bound an index by the array's size.
void EpisodeData::reflect(TypeBuilder<EpisodeData>& t) {
  t.field("EpisodeTotalLevel", &EpisodeData::EpisodeTotalLevel)
      .field("Unlock", &EpisodeData::Unlock)
      .field("m_LevelData", &EpisodeData::m_LevelData);
}

void GameData::reflect(TypeBuilder<GameData>& t) {
  t.field("m_PlayerData", &GameData::m_PlayerData)
      .field("m_CharacterData", &GameData::m_CharacterData)
      .field("m_WeaponData", &GameData::m_WeaponData)
      .field("CurrentEpisode", &GameData::CurrentEpisode)
      .field("CurrentLevel", &GameData::CurrentLevel)
      .field("m_EpisodeData", &GameData::m_EpisodeData);
}

}  // namespace vantrel
