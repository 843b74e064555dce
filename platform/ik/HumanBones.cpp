#include "platform/ik/HumanBones.h"

#include <array>
#include <cstdint>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

namespace {

// Indexed by enum value, so the order must match HumanBodyBones. An id added there without a name
// here leaves an empty entry, which findBone reports as null.
constexpr std::array<std::string_view, static_cast<size_t>(HumanBodyBones::Count)> kNames = {
    "Hips",         "Spine",        "Chest",     "Neck",         "Head",         "LeftUpperArm",
    "LeftLowerArm", "LeftHand",     "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
    "LeftLowerLeg", "LeftFoot",     "RightUpperLeg", "RightLowerLeg", "RightFoot"};

Transform* findNamed(const Transform& t, std::string_view name) {
  for (Transform* c : t.children()) {
    if (c->gameObject().name() == name) return c;
    // A child's whole subtree is searched before its next sibling.
    if (Transform* found = findNamed(*c, name)) return found;
  }
  return nullptr;
}

// The wanted names of a walk, with the set of their lengths: most objects of a rig have a
// name of a length no bone has, and are passed over without comparing any text.
struct Wanted {
  const std::string_view* names;
  size_t count;
  uint64_t lengths = 0;  // bit n: some name has n characters (names of 64 or more always compare)

  bool mayMatch(size_t length) const { return length >= 64 || (lengths >> length & 1) != 0; }
};

// Visits the descendants in the order findNamed does and gives each wanted name the first
// one so named; false once every name has its bone.
bool findAll(const Transform& t, const Wanted& wanted, Transform** out, size_t& left) {
  for (Transform* c : t.children()) {
    const std::string& name = c->gameObject().name();
    if (wanted.mayMatch(name.size()))
      for (size_t i = 0; i < wanted.count; ++i)
        if (!out[i] && !wanted.names[i].empty() && name == wanted.names[i]) {
          out[i] = c;
          if (--left == 0) return false;
        }
    if (!findAll(*c, wanted, out, left)) return false;
  }
  return true;
}

}  // namespace

std::string_view boneName(HumanBodyBones bone) {
  const auto i = static_cast<size_t>(bone);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

Transform* findBone(const GameObject& root, HumanBodyBones bone) {
  const std::string_view name = boneName(bone);
  if (name.empty()) return nullptr;
  return findNamed(root.transform(), name);
}

}  // namespace vantrel

namespace vantrel {

void findBones(const GameObject& root, const HumanBodyBones* bones, size_t count, Transform** out) {
  constexpr size_t kMost = static_cast<size_t>(HumanBodyBones::Count);
  std::string_view names[kMost];
  size_t left = 0;
  for (size_t i = 0; i < count; ++i) {
    out[i] = nullptr;
    if (i < kMost && !(names[i] = boneName(bones[i])).empty()) ++left;
  }
  if (count > kMost) {  // more than one of each bone: one walk per bone
    for (size_t i = 0; i < count; ++i) out[i] = findBone(root, bones[i]);
    return;
  }
  if (left == 0) return;
  Wanted wanted{names, count};
  for (size_t i = 0; i < count; ++i)
    if (!names[i].empty() && names[i].size() < 64) wanted.lengths |= uint64_t{1} << names[i].size();
  findAll(root.transform(), wanted, out, left);
}

}  // namespace vantrel
