/*
 * Hides rocks by index and fires an event when the count of removals reaches the list's size.
 */
#include "machines/Listofrocks.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Listofrocks)

void Listofrocks::reflect(TypeBuilder<Listofrocks>& t) {
  t.field("rocks", &Listofrocks::rocks);
  t.field("oncounterfull", &Listofrocks::oncounterfull);
  t.privateField("counter", &Listofrocks::counter);
  t.op("rockstriggertask", &Listofrocks::rockstriggertask);
}

void Listofrocks::rockstriggertask(int a) {
  // A call with an index out of range, or naming an empty entry, is not counted.
  if (a < 0 || a >= static_cast<int>(rocks.size())) return;
  GameObject* rock = rocks[a].get();
  if (!rock) return;
  rock->setActive(false);
  ++counter;
  // Equality, rather than "at least", keeps later calls from firing again.
  if (counter == static_cast<int>(rocks.size())) oncounterfull.invoke();
}

}  // namespace vantrel
