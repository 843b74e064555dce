/*
 * Runs an operation by name: walks the target's type chain from the most derived type up, picks an
 * overload for the argument and calls it on the pointer that the declaring type expects.
 */
#include "platform/reflect/Invoke.h"

namespace vantrel {

void* fieldOwnerPointer(Object& target, const TypeInfo& declaring) {
  return declaring.cast ? declaring.cast(&target) : nullptr;
}

CallResult callOperation(Object& target, std::string_view op, const Value& arg, Value* result) {
  const TypeInfo* type = target.typeInfo();
  for (const TypeInfo* t = type; t; t = t->base) {
    for (auto& info : t->operations) {
      if (info.name != op) continue;
      const Overload* o = info.pick(arg);
      // The first name match ends the search, so a base overload of the same name is not tried.
      if (!o) return CallResult::NoOverload;
      void* self = fieldOwnerPointer(target, *t);
      if (!self) return CallResult::NoOperation;
      Value r = o->call(self, arg);
      if (result) *result = std::move(r);
      return CallResult::Done;
    }
  }
  return CallResult::NoOperation;
}

}  // namespace vantrel
