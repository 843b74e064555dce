/*
 * Maps bone ids to names and searches a hierarchy for them depth first. The search starts at the
 * root's children, so the root itself is not matched.
 */
#include "platform/ik/HumanBones.h"

#include <array>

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
