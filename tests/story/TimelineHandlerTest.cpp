// The cutscene handler's follow step outside cutscenes: a model that is not the root's child
// is pulled to its parent's origin every frame and loses the y part of its local rotation.
#include <gtest/gtest.h>

#include "support/TestTypes.h"
#include "story/cutscenes/TimelineHandler.h"
#include "platform/anim/Animator.h"
#include "platform/components/ComponentTestEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {
namespace {

using components_test::QuietEngine;

TEST(TimelineHandlerTest, StrayModelIsPulledToItsParentsOriginWithoutItsYRotation) {
  registerTestTypes();
  QuietEngine q;
  GameObject* root = q.engine.createObject("Worker");
  GameObject* model = q.engine.createObject("Model");
  model->transform().setParent(&root->transform(), false);
  auto* handler = root->addComponent<TimelineHandler>();
  handler->m_Character = model->addComponent<Animator>();
  q.frames(1);
  handler->IsTimeLine(false);  // binds its references; the model stays its child
  EXPECT_EQ(model->transform().parent(), &root->transform());

  GameObject* cart = q.engine.createObject("Cart");
  cart->transform().setPosition({5, 0, 5});
  model->transform().setParent(&cart->transform(), false);
  model->transform().setLocalPosition({1, 2, 3});
  const Quaternion turned = Quaternion::euler(20, 90, 0);
  model->transform().setLocalRotation(turned);
  q.frames(1);
  EXPECT_TRUE(Vector3::approx(model->transform().localPosition(), Vector3::zero()));
  // x, z and w are kept; the transform stores the rotation normalised.
  const Quaternion q2 = model->transform().localRotation();
  const Quaternion want = Quaternion(turned.x, 0, turned.z, turned.w).normalized();
  EXPECT_FLOAT_EQ(q2.y, 0);
  EXPECT_NEAR(q2.x, want.x, 1e-6f);
  EXPECT_NEAR(q2.z, want.z, 1e-6f);
  EXPECT_NEAR(q2.w, want.w, 1e-6f);
  EXPECT_TRUE(Vector3::approx(root->transform().position(), Vector3::zero())) << "no cutscene: the root stays";
}

}  // namespace
}  // namespace vantrel
