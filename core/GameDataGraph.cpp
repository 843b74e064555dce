// GameData's constructors and its graph copy. Apart from the reflection (GameData.cpp) so
// that the save-file tools, the fuzz target and the benchmark link them without the engine.
#include <unordered_map>

#include "core/GameData.h"

namespace vantrel {

namespace {

// Copies records slot by slot; a record met again (shared by two slots) maps to its copy.
class GraphCopier {
 public:
  template <class T>
  std::vector<std::shared_ptr<T>> slots(const std::vector<std::shared_ptr<T>>& from) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(from.size());
    for (const auto& r : from) out.push_back(record(r));
    return out;
  }

 private:
  template <class T>
  std::shared_ptr<T> record(const std::shared_ptr<T>& r) {
    if (!r) return nullptr;
    std::shared_ptr<void>& copy = copies_[r.get()];
    if (!copy) copy = std::make_shared<T>(deep(*r));
    return std::static_pointer_cast<T>(copy);
  }
  WeaponSelectionData deep(const WeaponSelectionData& w) { return w; }
  LevelData deep(const LevelData& l) { return l; }
  WeaponCategoriesData deep(const WeaponCategoriesData& c) {
    WeaponCategoriesData out(0);
    out.Weapon = slots(c.Weapon);
    return out;
  }
  EpisodeData deep(const EpisodeData& e) {
    EpisodeData out(0, e.Unlock);
    out.EpisodeTotalLevel = e.EpisodeTotalLevel;
    out.m_LevelData = slots(e.m_LevelData);
    return out;
  }

  std::unordered_map<const void*, std::shared_ptr<void>> copies_;
};

}  // namespace

GameData::GameData() {
  auto& e = m_EpisodeData.emplace_back(std::make_shared<EpisodeData>(kLevelsPerEpisode, true));
  for (int i = 0; i < kLevelsPerEpisode; ++i)
    e->m_LevelData[static_cast<size_t>(i)] = std::make_shared<LevelData>("Level" + std::to_string(i + 1), i == 0);
}

GameData::GameData(const GameData& other)
    : m_PlayerData(other.m_PlayerData),
      m_CharacterData(other.m_CharacterData),
      m_WeaponData(WeaponData::Empty{}),
      CurrentEpisode(other.CurrentEpisode),
      CurrentLevel(other.CurrentLevel) {
  GraphCopier copier;
  m_WeaponData.CurrentLightWeapon = other.m_WeaponData.CurrentLightWeapon;
  m_WeaponData.CurrentHeavyWeapon = other.m_WeaponData.CurrentHeavyWeapon;
  m_WeaponData.CurrentRangedWeapon = other.m_WeaponData.CurrentRangedWeapon;
  m_WeaponData.m_Weapons = copier.slots(other.m_WeaponData.m_Weapons);
  m_EpisodeData = copier.slots(other.m_EpisodeData);
}

GameData& GameData::operator=(const GameData& other) {
  if (this != &other) *this = GameData(other);
  return *this;
}

}  // namespace vantrel
