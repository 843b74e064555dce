#pragma once
#include "platform/runtime/SingletonSlot.h"
#include <optional>
#include <string>

#include "core/GameData.h"
#include "platform/scene/Component.h"
#include "platform/object/Object.h"

namespace vantrel {

class TextLabel;

// Owns the save-data graph for the whole run: the first data manager of the run stays (and
// survives scene loads), loads the save file or writes a new game, and offers the operations
// that scene events and buttons call. The graph is replaced by every reload.
class DataManager : public Behaviour {
  VANTREL_TYPE(DataManager, Behaviour)
 public:
  static inline SingletonSlot<DataManager> _Instance;
  GameData Data{GameData::Empty{}};

  // The stored data manager; else the first active one in the loaded scenes, then stored.
  static DataManager* Instance();
  static DataManager* Instance(Engine& engine);

  void awake() override { Initialized(); }

  // On creation: a second data manager destroys its object; the first stores itself, keeps
  // its object across scene loads and loads the save file ("Load From file") or writes a new
  // game ("Default"). A damaged file is moved aside (one line) and a new game starts.
  void Initialized();

  // PlayerCoins += coins; the label (if any) then reads "X<balance>"; then save and reload.
  void SetCoins(int coins, TextLabel* label = nullptr);
  int GetCoins() const;
  void Save();
  void Load();
  void SaveAndLoad();
  // Indices outside the graph read as locked / an empty name and unlock nothing.
  bool LevelIsUnlock(int Episodeindex, int Levelindex) const;
  std::string CurrentLevelScene() const;
  void UnlockNextLevel();  // in memory only
  void UnlockAllLevels(int episode);
  void UnlockAllWeapons();

  // Whether Data holds a graph: false after a Load() that found no readable file, and then
  // every operation on the graph does nothing (GetCoins() reads 0).
  bool hasData() const { return hasData_; }

 private:
  void SetCoinsNoLabel(int coins) { SetCoins(coins, nullptr); }
  void setData(std::optional<GameData> d);
  LevelData* level(int episode, int index);
  const LevelData* level(int episode, int index) const;

  bool hasData_ = false;
};

}  // namespace vantrel
