#pragma once
#include <string>
#include <string_view>

#include "platform/reflect/TypeInfo.h"

namespace vantrel {

class GameObject;
class SceneEvent;

// One field reached by a path such as "Type.array[2].field": either a field of an owner
// (addressed or a property) or an element of an array.
struct FieldSlot {
  void* owner = nullptr;             // the declaring type's view of the owner, for `field`
  const FieldInfo* field = nullptr;  // the field itself, unless the slot is an array element
  void* address = nullptr;           // where the value lives (null for properties)
  const TypeDesc* type = nullptr;    // what the slot holds
  std::string name;                  // the last field name of the path

  Value get() const;
  bool set(const Value& v, std::string* why) const;
  // The scene event the slot holds, or null when it holds something else.
  SceneEvent* event() const;
};

// Resolves a field path on an object. The first part names a component type of the object
// ("GameObject" for the object itself); the rest follows fields, array indices, nested records
// and references to objects and components. With `grow`, an index past the end of an array
// grows the array; without it that is an error. On failure *why says which part failed.
bool resolveFieldPath(GameObject& go, std::string_view path, bool grow, FieldSlot* out, std::string* why);

}  // namespace vantrel
