/*
 * Gives physics tests a fresh engine per test, short builders for boxes and balls, and a behaviour
 * that logs the contacts it receives. A test places objects, attaches CallRecorder to one of them,
 * advances time with steps() and then reads the log.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"

namespace vantrel::testing {

// Writes every physics call it receives as "<call> <other object's name>".
class CallRecorder : public Behaviour {
 public:
  // Entries stay in the order of arrival, so a test can compare the whole sequence.
  std::vector<std::string> calls;
  // Copies of the enter events only, one for each "collision enter" entry in calls; exits add
  // nothing here.
  std::vector<Collision> collisions;
  void onTriggerEnter(Collider& c) override { calls.push_back("trigger enter " + c.gameObject().name()); }
  void onTriggerExit(Collider& c) override { calls.push_back("trigger exit " + c.gameObject().name()); }
  void onCollisionEnter(const Collision& c) override {
    calls.push_back("collision enter " + c.gameObject()->name());
    collisions.push_back(c);
  }
  void onCollisionExit(const Collision& c) override { calls.push_back("collision exit " + c.gameObject()->name()); }
};

// An engine with helpers that build small physics scenes. One frame of 0.02 s is exactly
// one physics step.
class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  // Position and layer are set before the callers below add a collider.
  GameObject* object(const std::string& name, Vector3 position, int layer = 0) {
    GameObject* go = engine.createObject(name);
    go->transform().setPosition(position);
    go->setLayer(layer);
    return go;
  }
  // Adds no RigidBody; a test that needs a moving box adds one to the returned object.
  GameObject* box(const std::string& name, Vector3 position, Vector3 size, int layer = 0, bool trigger = false) {
    GameObject* go = object(name, position, layer);
    auto* c = go->addComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return go;
  }
  GameObject* ball(const std::string& name, Vector3 position, float radius, bool kinematic = false) {
    GameObject* go = object(name, position);
    go->addComponent<SphereCollider>()->radius = radius;
    auto* rb = go->addComponent<RigidBody>();
    rb->isKinematic = kinematic;
    return go;
  }
  // Advances n * 0.02 s, so steps(50) simulates one second; zero does nothing.
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kStep);
  }
  Physics& physics() { return Physics::of(engine); }

  Engine engine{EngineConfig{std::filesystem::temp_directory_path() / "vantrel-physics-tests", {}, "missions", false}};
};

}  // namespace vantrel::testing
