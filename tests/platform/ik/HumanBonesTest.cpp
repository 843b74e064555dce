// Finding a rig's bones by name: the first descendant so named in tree order, the same
// whether one bone is asked for or several in one walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/components/ComponentTestEngine.h"
#include "platform/ik/HumanBones.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {
namespace {

using components_test::QuietEngine;

TEST(HumanBonesTest, SeveralBonesInOneWalkAreTheFirstSoNamedInTreeOrder) {
  QuietEngine q;
  Engine& e = q.engine;
  GameObject* figure = e.createObject("Figure");
  auto add = [&](const std::string& name, GameObject* parent) {
    GameObject* go = e.createObject(name);
    go->transform().setParent(&parent->transform(), false);
    return go;
  };
  GameObject* hips = add("Hips", figure);
  GameObject* spine = add("Spine", hips);
  add("LeftUpperLex", spine);  // a bone's length, not its name
  GameObject* early = add("LeftFoot", spine);  // before the leg's own foot in tree order
  GameObject* upper = add("LeftUpperLeg", hips);
  GameObject* lower = add("LeftLowerLeg", upper);
  add("LeftFoot", lower);
  GameObject* hidden = add("RightUpperLeg", hips);
  hidden->setActive(false);  // inactive bones count
  add(std::string(70, 'x'), hips);  // longer than any length the walk keeps a bit for
  add("RightFoot ", hips);           // a trailing space: not the bone

  const HumanBodyBones wanted[] = {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg,
                                   HumanBodyBones::LeftFoot,     HumanBodyBones::RightUpperLeg,
                                   HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot,
                                   HumanBodyBones::Spine};
  constexpr size_t n = std::size(wanted);
  Transform* got[n];
  findBones(*figure, wanted, n, got);
  const Transform* want[n] = {&upper->transform(), &lower->transform(), &early->transform(), &hidden->transform(),
                              nullptr,             nullptr,             &spine->transform()};
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(std::string(boneName(wanted[i])));
    EXPECT_EQ(got[i], want[i]);
    EXPECT_EQ(got[i], findBone(*figure, wanted[i]));
  }
}

}  // namespace
}  // namespace vantrel
