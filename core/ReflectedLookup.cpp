/*
 * Finds a component by its type name and follows one of its reference fields. Both field lookups
 * go through referenceAt and differ only in how they cast the object it returns.
 */
#include "core/ReflectedLookup.h"

#include <string>

#include "platform/reflect/FieldPath.h"
#include "platform/runtime/Engine.h"

namespace vantrel::reflected {

namespace {

Object* referenceAt(Engine& engine, std::string_view typeName, std::string_view fieldPath) {
  Component* owner = findComponent(engine, typeName);
  if (!owner) return nullptr;
  // Resolving starts at the owner's game object, so the path must name the component first: type
  // "A" with field "b.c" becomes "A.b.c".
  std::string path = std::string(typeName) + "." + std::string(fieldPath);
  FieldSlot slot;
  if (!resolveFieldPath(owner->gameObject(), path, false, &slot, nullptr)) return nullptr;
  Value v = slot.get();
  // A field that holds a plain value, such as a number, counts as no reference.
  return v.isReference() ? v.asObject() : nullptr;
}

}  // namespace

Component* findComponent(Engine& engine, std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::global().find(typeName);
  return type ? engine.findObjectOfType(type) : nullptr;
}

Component* componentField(Engine& engine, std::string_view typeName, std::string_view fieldPath) {
  return dynamic_cast<Component*>(referenceAt(engine, typeName, fieldPath));
}

GameObject* objectField(Engine& engine, std::string_view typeName, std::string_view fieldPath) {
  Object* o = referenceAt(engine, typeName, fieldPath);
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
  return nullptr;
}

}  // namespace vantrel::reflected
