/*
 * Rewrites the shop label on every update from the stored ownership flags, so a purchase shows
 * without the buying code having to notify the tag.
 */
#include "driving/PriceTag.h"

#include <string>

#include "core/PrefKeys.h"
#include "driving/DrivingUtil.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(PriceTag)

void PriceTag::reflect(TypeBuilder<PriceTag>& t) {
  t.field("vehicle", &PriceTag::vehicle);
  t.field("price", &PriceTag::price);
  t.field("label", &PriceTag::label);
}

void PriceTag::update() {
  static constexpr const PrefKey* keys[] = {&PrefKeys::Vehicle1, &PrefKeys::Vehicle2, &PrefKeys::Vehicle3,
                                            &PrefKeys::Vehicle4};
  bool owned = vehicle == 1;
  // The range check keeps the index inside keys; a vehicle of 0 or 5 reads no flag and shows its
  // price.
  if (vehicle >= 1 && vehicle <= 4) owned = owned || PrefKeys::getInt(engine().prefs(), *keys[vehicle - 1]) == 1;
  driving::setLabel(label.get(), owned ? std::string("Owned") : " $ " + std::to_string(price));
}

}  // namespace vantrel
