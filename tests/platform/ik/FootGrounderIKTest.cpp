// The foot grounder keeps the leg bones it found between frames; a change to the figure's
// tree (a bone renamed, re-parented, reordered or erased) makes it find them again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/components/ComponentTestEngine.h"
#include "platform/ik/FootGrounderIK.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {
namespace {

using components_test::QuietEngine;

// A leg of three bones, hip height 1 and one long, standing at y = 0.
struct Leg {
  GameObject* upper;
  GameObject* lower;
  GameObject* foot;
  void name(const std::string& prefix) {
    upper->setName(prefix + "UpperLeg");
    lower->setName(prefix + "LowerLeg");
    foot->setName(prefix + "Foot");
  }
  void straighten() {
    for (GameObject* b : {upper, lower, foot}) b->transform().setLocalRotation(Quaternion::identity());
  }
  float footY() const { return foot->transform().position().y; }
};

struct Site {
  QuietEngine q;
  Engine& e = q.engine;
  GameObject* figure = e.createObject("Figure");
  GameObject* hips = child("Hips", figure, {0, 1, 0});
  GameObject* elsewhere = e.createObject("Elsewhere");
  FootGrounderIK* feet = figure->addComponent<FootGrounderIK>();

  Site() {
    elsewhere->transform().setPosition({0, 1, 0});  // a second hip height, outside the figure
    GameObject* ground = e.createObject("Ground");
    ground->transform().setPosition({0, -0.3f, 0});
    ground->addComponent<BoxCollider>()->size = {10, 1, 10};  // its top at y = 0.2
  }
  GameObject* child(const std::string& name, GameObject* parent, Vector3 local) {
    GameObject* go = e.createObject(name);
    go->transform().setParent(&parent->transform(), false);
    go->transform().setLocalPosition(local);
    return go;
  }
  Leg leg(GameObject* parent, float x, const std::string& prefix) {
    Leg l;
    l.upper = child(prefix + "UpperLeg", parent, {x, 0, 0});
    l.lower = child(prefix + "LowerLeg", l.upper, {0, -0.5f, 0});
    l.foot = child(prefix + "Foot", l.lower, {0, -0.5f, 0});
    return l;
  }
};

constexpr float kGoal = 0.2f + 0.08f;  // the ground's top plus the default foot height

TEST(FootGrounderIKTest, FindsTheBonesAgainWhenTheFiguresTreeChanges) {
  struct Case {
    const char* name;
    bool secondUnderHips;  // the second leg starts below the hips (after the first) or elsewhere
    const char* secondPrefix;
    std::function<void(Site&, Leg&, Leg&)> change;  // afterwards the second leg is the left leg
  };
  const Case cases[] = {
      {"renamed", true, "Spare",
       [](Site&, Leg& first, Leg& second) {
         first.name("Old");
         second.name("Left");
       }},
      {"re-parented", false, "Left",
       [](Site& s, Leg& first, Leg& second) {
         first.upper->transform().setParent(&s.elsewhere->transform());
         second.upper->transform().setParent(&s.hips->transform(), false);
       }},
      {"reordered", true, "Left",
       [](Site&, Leg&, Leg& second) { second.upper->transform().setSiblingIndex(0); }},
      {"erased", true, "Left", [](Site& s, Leg& first, Leg&) { s.e.destroy(first.upper); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Site s;
    Leg first = s.leg(s.hips, -0.2f, "Left");
    Leg second = s.leg(c.secondUnderHips ? s.hips : s.elsewhere, 0.2f, c.secondPrefix);
    s.q.frames(2);
    EXPECT_NEAR(first.footY(), kGoal, 0.01f);  // the first leg stands on the ground
    EXPECT_NEAR(second.footY(), 0.0f, 1e-4f);

    const bool firstStays = std::string(c.name) != "erased";
    first.straighten();
    c.change(s, first, second);
    s.q.frames(2);  // an erased bone leaves the tree at the end of its frame
    EXPECT_NEAR(second.footY(), kGoal, 0.01f);
    if (firstStays) {
      EXPECT_NEAR(first.footY(), 0.0f, 1e-4f);
    }
  }
}

}  // namespace
}  // namespace vantrel
