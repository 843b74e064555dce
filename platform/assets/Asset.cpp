/*
 * Describes Asset to reflection, where "name" is read and written through name() and setName(),
 * and defines Prefab as a type with no reflected fields of its own.
 */
#include "platform/assets/Asset.h"

#include "platform/assets/Prefab.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

const TypeInfo* Asset::typeInfo() const { return typeOf<Asset>(); }
void Asset::reflect(TypeBuilder<Asset>& t) {
  t.property<std::string>("name", [](const Asset& a) { return a.name(); },
                          [](Asset& a, std::string n) { a.setName(std::move(n)); });
}

VANTREL_DEFINE_TYPE(Prefab)
void Prefab::reflect(TypeBuilder<Prefab>&) {}
Prefab::Prefab() = default;
Prefab::~Prefab() = default;

}  // namespace vantrel
