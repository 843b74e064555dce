#include "platform/ik/HumanBones.h"

#include <array>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

namespace {

constexpr std::array<std::string_view, static_cast<size_t>(HumanBodyBones::Count)> kNames = {
    "Hips",         "Spine",        "Chest",     "Neck",         "Head",         "LeftUpperArm",
    "LeftLowerArm", "LeftHand",     "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
    "LeftLowerLeg", "LeftFoot",     "RightUpperLeg", "RightLowerLeg", "RightFoot"};

Transform* findNamed(const Transform& t, std::string_view name) {
  for (Transform* c : t.children()) {
    if (c->gameObject().name() == name) return c;
    if (Transform* found = findNamed(*c, name)) return found;
  }
  return nullptr;
}

// Visits the descendants in the order findNamed does and gives each wanted name the first
// one so named; false once every name has its bone.
bool findAll(const Transform& t, const std::string_view* names, size_t count, Transform** out, size_t& left) {
  for (Transform* c : t.children()) {
    const std::string& name = c->gameObject().name();
    for (size_t i = 0; i < count; ++i)
      if (!out[i] && !names[i].empty() && name == names[i]) {
        out[i] = c;
        if (--left == 0) return false;
      }
    if (!findAll(*c, names, count, out, left)) return false;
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
  if (left > 0) findAll(root.transform(), names, count, out, left);
}

}  // namespace vantrel
