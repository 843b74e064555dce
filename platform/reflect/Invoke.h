#pragma once
#include <string>
#include <string_view>

#include "platform/reflect/TypeInfo.h"

namespace vantrel {

enum class CallResult { Done, NoOperation, NoOverload };

// Calls a reflected operation on an object (a component or a scene object) by name,
// choosing the overload that fits the argument.
CallResult callOperation(Object& target, std::string_view op, const Value& arg, Value* result = nullptr);

// The address of a field of an object as the declaring type sees it (null if unknown).
void* fieldOwnerPointer(Object& target, const TypeInfo& declaring);

}  // namespace vantrel
