#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace vantrel {

class HudCameraScript;
class Rotation;
class SmoothFollowScript;

// Puts the vehicle picked in the shop into a driving level. It sits on the level's first
// object, so it is created before the HUD: when the stored pick ("SelectedVehicle", 1 to 4)
// is another vehicle than the one the level places, it builds the picked one from its
// prefab at the same place, moves the level's own additions (construction parts, pointer)
// over to it, points the HUD, the steering wheel and the follow camera at it, and removes
// the placed one. With no pick stored the level keeps its own vehicle; a pick the player
// does not own gives vehicle 1, which is always owned.
class VehicleChoice : public Behaviour {
  VANTREL_TYPE(VehicleChoice, Behaviour)
 public:
  std::vector<std::string> vehicles;  // prefab names, in the shop's order (index 0 is vehicle 1)
  int levelVehicle = 1;               // the number of the vehicle the level places
  Ref<GameObject> vehicle;            // the vehicle the level places
  Ref<HudCameraScript> hud;
  Ref<Rotation> steering;
  Ref<SmoothFollowScript> follow;

  void awake() override;
  // The vehicle number to drive (1 to 4) for what the store holds; 0 keeps the level's own.
  int chosen() const;
};

}  // namespace vantrel
