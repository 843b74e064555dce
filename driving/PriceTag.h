#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// The price over a vehicle in the shop: "Owned" once the vehicle is bought, else its price
// as " $ " and the number. `vehicle` is 1 to 4, as the ownership keys "Vehicle1" to
// "Vehicle4" count; vehicle 1 is always owned.
class PriceTag : public Behaviour {
  VANTREL_TYPE(PriceTag, Behaviour)
 public:
  int vehicle = 1;
  int price = 0;
  Ref<GameObject> label;  // carries the TextLabel written

  void update() override;
};

}  // namespace vantrel
