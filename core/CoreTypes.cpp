#include "core/CoreTypes.h"

#include "core/DataManager.h"
#include "core/GameData.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerCoreTypes() {
  registerTypes<DataManager, GameData, PlayerData, CharacterData, WeaponData, WeaponCategoriesData,
                WeaponSelectionData, EpisodeData, LevelData>();
}

}  // namespace vantrel
