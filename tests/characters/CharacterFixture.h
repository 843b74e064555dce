#pragma once
// A humanoid on the guidance site: rigid body, capsule, an animator running a small walking
// state machine, and a CharacterController with a one-probe Grounder. The character stands
// on layer 8 so that its own probes see only the ground and the walls (layer 0).
#include <string>

#include "characters/CharacterController.h"
#include "characters/GuidanceSite.h"
#include "characters/Grounder.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflect.h"

namespace vantrel::characters_test {

inline const char* kHumanoidController = R"({
  "parameters": [{"name": "Walk", "type": "float"}, {"name": "Jumping", "type": "bool"},
                 {"name": "Interacting", "type": "bool"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "length": 2,
     "transitions": [{"to": "Walk", "duration": 0.1, "conditions": [{"parameter": "Walk", "mode": "Greater", "threshold": 0.5}]}]},
    {"name": "Walk", "length": 1, "rootSpeed": 1.5,
     "transitions": [{"to": "Idle", "duration": 0.1, "conditions": [{"parameter": "Walk", "mode": "Less", "threshold": 0.5}]}]},
    {"name": "Jump", "length": 0.5, "loop": false},
    {"name": "Land", "length": 0.3, "loop": false},
    {"name": "RunLand", "length": 0.3, "loop": false}
  ]}]
})";

inline Grounder* grounderNamed(Engine& e, const std::string& name) {
  return static_cast<Grounder*>(e.assets().get(typeOf<Grounder>(), name));
}

struct Humanoid {
  GameObject* root;
  RigidBody* body;
  Animator* anim;
  CharacterController* motor;
};

// Places a humanoid at `at`; the controller is added last so that it finds its parts.
inline Humanoid addHumanoid(Engine& e, const char* name, Vector3 at, Grounder* grounder) {
  Humanoid h{};
  h.root = e.createObject(name);
  h.root->setLayer(8);
  h.root->transform().setPosition(at);
  auto* capsule = h.root->addComponent<CapsuleCollider>();
  capsule->radius = 0.3f;
  capsule->height = 1.8f;
  capsule->center = Vector3(0, 0.9f, 0);
  h.body = h.root->addComponent<RigidBody>();
  h.body->mass = 60;
  h.anim = h.root->addComponent<Animator>();
  auto* ctl = static_cast<AnimatorController*>(e.assets().get(typeOf<AnimatorController>(), "Humanoid"));
  if (!ctl->hasStates()) ctl->loadJson(kHumanoidController, nullptr);
  h.anim->setRuntimeAnimatorController(ctl);
  h.motor = h.root->addComponent<CharacterController>();
  h.motor->m_Grounder = grounder;
  h.motor->GroundMask = 1;
  h.motor->ForwardMask = 1;
  h.motor->ForwarCastHeight = 0.5f;
  h.motor->ForwarCastDistance = 1;
  return h;
}

// One probe under the root: enough for the character to stand.
inline Grounder* standingGrounder(Engine& e) {
  Grounder* g = grounderNamed(e, "Standing");
  g->GroundCheckOffset = {Vector3::zero()};
  return g;
}

}  // namespace vantrel::characters_test
