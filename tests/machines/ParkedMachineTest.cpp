// Machines the player is not driving are parked: a player walking into one cannot shove it,
// and it drives again once the player is in it.
#include <gtest/gtest.h>

#include "machines/SwitchManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicles/VehicleController.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

// Level ground, a truck-sized machine standing on it, a walking player 3 m to its left
// (a capsule body like the player's), and the switch manager that knows both.
class ParkedMachineTest : public ::testing::Test {
 protected:
  ParkedMachineTest() {
    GameObject* ground = engine.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->size = {60, 1, 60};
    truck = engine.createObject("Truck");
    auto* box = truck->addComponent<BoxCollider>();
    box->size = {2.4f, 1.8f, 6};
    box->center = {0, 0.9f, 0};
    truckBody = truck->addComponent<RigidBody>();
    truckBody->mass = 800;
    controller = truck->addComponent<VehicleController>();
    player = engine.createObject("Player");
    player->transform().setPosition({-3, 0, 0});
    auto* capsule = player->addComponent<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.95f, 0};
    playerBody = player->addComponent<RigidBody>();
    playerBody->mass = 70;
    playerBody->constraints = RigidBodyConstraints::FreezeRotation;
    auto* manager = engine.createObject("Switch Manager")->addComponent<SwitchManager>();
    manager->Car = {truck};
    manager->player = player;
    switcher = manager;
    truck->setActive(true);  // the manager hides every machine at start; a scene shows one
  }
  // The player walks towards +x at 3 m/s, as the character motor sets its velocity.
  void walk(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
      playerBody->setVelocity({3, playerBody->velocity().y, 0});
      engine.frame(0.02f);
    }
  }

  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  GameObject* truck = nullptr;
  RigidBody* truckBody = nullptr;
  VehicleController* controller = nullptr;
  GameObject* player = nullptr;
  RigidBody* playerBody = nullptr;
  SwitchManager* switcher = nullptr;
};

TEST_F(ParkedMachineTest, APlayerWalkingIntoAParkedMachineDoesNotShoveIt) {
  engine.frame(0.02f);
  const Vector3 before = truck->transform().position();
  walk(3);
  EXPECT_GT(player->transform().position().x, -2.5f);  // the player did reach the truck
  EXPECT_NEAR(truck->transform().position().x, before.x, 0.01f);
  EXPECT_NEAR(truck->transform().position().z, before.z, 0.01f);
  // Controllable but with the player on foot beside it (as a scene shows a machine): parked.
  controller->canControl = true;
  walk(1);
  EXPECT_NEAR(truck->transform().position().x, before.x, 0.01f);
}

TEST_F(ParkedMachineTest, TheMachineThePlayerIsInIsFreeToDriveAndParksWhenTheyGetOut) {
  engine.frame(0.02f);
  EXPECT_TRUE(truckBody->isKinematic);
  switcher->OnCar(0);  // no cameras in this fixture: the hand-over stops early,
  player->setActive(false);  // so the player is put in the machine by hand
  controller->canControl = true;
  engine.frame(0.02f);
  EXPECT_FALSE(truckBody->isKinematic);
  player->setActive(true);
  engine.frame(0.02f);
  EXPECT_TRUE(truckBody->isKinematic);
}

}  // namespace
}  // namespace vantrel
