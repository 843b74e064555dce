#pragma once
#include <cstddef>
#include <string_view>

namespace vantrel {

class GameObject;
class Transform;

// The bones of a humanoid rig that the game and the IK layer address. A rig is a
// hierarchy of child objects below the character's model, each named after its bone
// ("Hips", "Head", "RightHand", ...); any nesting works.
enum class HumanBodyBones {
  Hips = 0, Spine, Chest, Neck, Head,
  LeftUpperArm, LeftLowerArm, LeftHand,
  RightUpperArm, RightLowerArm, RightHand,
  LeftUpperLeg, LeftLowerLeg, LeftFoot,
  RightUpperLeg, RightLowerLeg, RightFoot,
  Count
};

std::string_view boneName(HumanBodyBones bone);

// The transform of `bone` among the descendants of `root` (inactive ones included), or
// null when the rig lacks it.
Transform* findBone(const GameObject& root, HumanBodyBones bone);
// Several bones in one walk of the rig: out[i] is what findBone(root, bones[i]) gives.
void findBones(const GameObject& root, const HumanBodyBones* bones, size_t count, Transform** out);

}  // namespace vantrel
