/*
 * Keeps the saved game in memory and writes changes back to the file. Initialized settles which
 * manager stays and fills Data; from then on setData is the one place that replaces the graph and
 * its hasData_ flag together. Lookups go through level(), which checks the indices, and the coin,
 * all-levels and all-weapons operations finish with SaveAndLoad, so what stays in memory is what
 * was read back.
 */
#include "core/DataManager.h"

#include <climits>

#include "core/SaveLoadData.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/TextLabel.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(DataManager)

void DataManager::reflect(TypeBuilder<DataManager>& t) {
  t.field("Data", &DataManager::Data);
  t.op("Initialized", &DataManager::Initialized);
  t.op("SetCoins", &DataManager::SetCoinsNoLabel);  // from scene events: no label
  t.op("GetCoins", &DataManager::GetCoins);
  t.op("Save", &DataManager::Save);
  t.op("Load", &DataManager::Load);
  t.op("SaveAndLoad", &DataManager::SaveAndLoad);
  t.op("CurrentLevelScene", &DataManager::CurrentLevelScene);
  t.op("UnlockNextLevel", &DataManager::UnlockNextLevel);
  t.op("UnlockAllLevels", &DataManager::UnlockAllLevels);
  t.op("UnlockAllWeapons", &DataManager::UnlockAllWeapons);
}

DataManager* DataManager::Instance() { return _Instance.find(); }
DataManager* DataManager::Instance(Engine& engine) { return _Instance.find(engine); }

void DataManager::Initialized() {
  DataManager* stored = _Instance.get(engine());
  // Reads the slot with get, not with the searching Instance(), so only a manager already stored
  // counts as the first. A repeated call on the stored manager passes this test and loads again.
  if (stored && stored != this) {
    engine().destroy(&gameObject());
    return;
  }
  _Instance.claim(this);
  engine().dontDestroyOnLoad(&gameObject());
  if (SaveLoadData::FileCheck(engine())) {
    std::string damage;
    if (auto d = SaveLoadData::LoadData(engine(), &damage)) {
      setData(std::move(d));
      engine().log().log("Load From file");
      return;
    }
    // Reached only when a file exists but did not load. It has to be moved aside before the
    // SaveData below writes the new game.
    SaveLoadData::KeepDamagedFile(engine(), damage);
  }
  setData(GameData());
  SaveLoadData::SaveData(engine(), Data);
  engine().log().log("Default");
}

void DataManager::setData(std::optional<GameData> d) {
  hasData_ = d.has_value();
  // Data is replaced whole in both cases, so a level pointer obtained earlier must not be used
  // after a load.
  Data = d ? std::move(*d) : GameData(GameData::Empty{});
}

void DataManager::SetCoins(int coins, TextLabel* label) {
  if (!hasData_) return;
  Data.m_PlayerData.PlayerCoins += coins;
  // The label shows the balance before the reload: 120 coins plus 30 reads "X150". A negative
  // amount is added the same way and lowers the balance.
  if (label) label->text = std::string("X").append(std::to_string(Data.m_PlayerData.PlayerCoins));
  SaveAndLoad();
}

int DataManager::GetCoins() const { return hasData_ ? Data.m_PlayerData.PlayerCoins : 0; }

void DataManager::Save() {
  if (hasData_) SaveLoadData::SaveData(engine(), Data);
}

void DataManager::Load() { setData(SaveLoadData::LoadData(engine())); }

void DataManager::SaveAndLoad() {
  Save();
  Load();
}

const LevelData* DataManager::level(int episode, int index) const {
  // Negative values are refused before the casts to size_t, and an index equal to the size is
  // already outside: with 3 episodes only 0 to 2 pass.
  if (!hasData_ || episode < 0 || index < 0 || static_cast<size_t>(episode) >= Data.m_EpisodeData.size())
    return nullptr;
  const EpisodeData* e = Data.m_EpisodeData[static_cast<size_t>(episode)].get();
  if (!e || static_cast<size_t>(index) >= e->m_LevelData.size()) return nullptr;
  return e->m_LevelData[static_cast<size_t>(index)].get();  // an empty slot is no level
}

LevelData* DataManager::level(int episode, int index) {
  // Reuses the checks of the const overload; dropping const is valid because this object is not
  // const here.
  return const_cast<LevelData*>(static_cast<const DataManager*>(this)->level(episode, index));
}

bool DataManager::LevelIsUnlock(int Episodeindex, int Levelindex) const {
  const LevelData* l = level(Episodeindex, Levelindex);
  return l && l->Unlock;
}

std::string DataManager::CurrentLevelScene() const {
  const LevelData* l = level(Data.CurrentEpisode, Data.CurrentLevel);
  return l ? l->LevelSceneName : std::string();
}

void DataManager::UnlockNextLevel() {
  // CurrentLevel + 1 in 64 bits: the largest level index has no next level.
  const long long next = static_cast<long long>(Data.CurrentLevel) + 1;
  if (next > INT_MAX) return;
  // With CurrentLevel 4 this unlocks index 5. If the episode has just 5 levels, level() gives null
  // and nothing changes, and the next episode is not opened. The change reaches the file with the
  // next Save; a Load before that discards it.
  if (LevelData* l = level(Data.CurrentEpisode, static_cast<int>(next))) l->Unlock = true;
}

void DataManager::UnlockAllLevels(int episode) {
  if (!hasData_ || episode < 0 || static_cast<size_t>(episode) >= Data.m_EpisodeData.size()) return;
  EpisodeData* e = Data.m_EpisodeData[static_cast<size_t>(episode)].get();
  if (!e) return;  // an empty episode slot is no episode
  for (auto& l : e->m_LevelData)
    if (l) l->Unlock = true;
  SaveAndLoad();
}

void DataManager::UnlockAllWeapons() {
  if (!hasData_) return;
  // Empty slots stay empty: they are part of the player's inventory as saved.
  for (auto& c : Data.m_WeaponData.m_Weapons)
    if (c)
      for (auto& w : c->Weapon)
        if (w) w->unlock = true;
  // Saves once after all the changes. The reload replaces the containers walked above, so it has
  // to stay outside the loops.
  SaveAndLoad();
}

}  // namespace vantrel
