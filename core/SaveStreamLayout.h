#pragma once
// The fixed parts of the save file's usual layout, shared by its direct reader and writer:
// the library's stream id and the bytes of each save class's record.
#include <array>
#include <cstdint>
#include <string>

namespace vantrel {

// The stream id writers give the save classes' library (the root is 1, the library next).
inline constexpr int32_t kSaveLibraryStreamId = 2;

// The save classes, in the order of saveClasses().
enum SaveClass : uint8_t { kGameClass, kPlayerClass, kCharacterClass, kWeaponsClass, kCategoryClass, kWeaponClass, kEpisodeClass, kLevelClass };
inline constexpr int kSaveClassCount = 8;

struct SaveStreamLayout {
  // What follows the object id in the record of each class (ClassWithMembersAndTypes): its
  // name, member count, member names, member kinds, their extra information and the library
  // id, all as writers put them.
  std::array<std::string, kSaveClassCount> classRecords;
  std::array<uint32_t, kSaveClassCount> memberCounts{};
};

// Built once from saveClasses().
const SaveStreamLayout& saveStreamLayout();

}  // namespace vantrel
