/*
 * Blends a head-look solver's weight in and out according to where the camera stands and how fast
 * the player moves. start collects the solver and the player's rigid body, AddUpdate joins the
 * game manager's tick list, and each TickUpdate picks a goal of 0 or 1 and moves w towards it.
 */
#include "characters/actions/LookAtIKHandler.h"

#include "core/GameManager.h"
#include "platform/ik/HeadLookIK.h"
#include "platform/math/Mathf.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(LookAtIKHandler)

struct LookAtIKHandlerFields {
  static void add(TypeBuilder<LookAtIKHandler>& t) {
    using L = LookAtIKHandler;
    t.privateField("LIK", &L::LIK);
    t.privateField("m_RigidBody", &L::m_RigidBody);
    t.privateField("look", &L::look);
    t.privateField("w", &L::w);
  }
};

void LookAtIKHandler::reflect(TypeBuilder<LookAtIKHandler>& t) {
  t.field("camera", &LookAtIKHandler::camera);
  t.field("viewAngle", &LookAtIKHandler::viewAngle);
  LookAtIKHandlerFields::add(t);
}

void LookAtIKHandler::start() {
  LIK = getComponent<HeadLookIK>();
  if (GameManager* gm = GameManager::Instance(engine()))
    if (gm->Player) m_RigidBody = gm->Player->getComponent<RigidBody>();
}

void LookAtIKHandler::AddUpdate() {
  if (GameManager* gm = GameManager::Instance(engine())) gm->m_TickUpdate.add(*this, &LookAtIKHandler::TickUpdate);
}

void LookAtIKHandler::RemoveUpdate() {
  if (GameManager* gm = GameManager::Instance(engine())) gm->m_TickUpdate.remove(*this, &LookAtIKHandler::TickUpdate);
}

void LookAtIKHandler::TickUpdate() {
  look = false;
  if (Camera* cam = camera.get()) {
    const Vector3 toCamera = cam->transform().position() - transform().position();
    // True when the camera is outside the forward cone: with a viewAngle of 120, from 60 degrees
    // off the forward direction onwards.
    look = Vector3::angle(transform().forward(), toCamera) >= viewAngle / 2;
  }
  float goal = look ? 1.0f : 0.0f;
  // Speed overrides the angle test, so this check has to come after it.
  if (RigidBody* rb = m_RigidBody.get())
    if (rb->velocity().magnitude() > 1) {
      look = false;
      goal = 0;
    }
  // The weight changes by at most 2 per second, so a full blend takes 0.5 s and a change of goal
  // causes no jump.
  w = mathf::moveTowards(w, goal, 2 * engine().time().deltaTime);
  if (HeadLookIK* ik = LIK.get()) ik->IKPositionWeight = w;
}

}  // namespace vantrel
