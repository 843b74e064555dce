/*
 * Answers lookups on the descriptions that registration built: a type by name, then its field or
 * operation, then the overload that fits an argument. Member lookups walk from the type towards
 * its base, so the nearest declaration hides those further up. Field access prefers a getter or
 * setter and otherwise goes through the field's address and its TypeDesc.
 */
#include "platform/reflect/TypeInfo.h"

namespace vantrel {

// The first listed name wins when two share a value. The pointer refers into `values`.
const std::string* EnumInfo::nameOf(int v) const {
  for (auto& [n, value] : values)
    if (value == v) return &n;
  return nullptr;
}

bool EnumInfo::holds(int v) const {
  if (values.empty() || nameOf(v)) return true;
  if (!flags) return false;
  // With flags 1, 2 and 4 `bits` is 7: 5 passes as 4|1, 8 fails, and 0 passes even when unlisted.
  int bits = 0;
  for (auto& [n, value] : values) bits |= value;
  return (v & ~bits) == 0;
}

// Matches one exact name, so combined flags must be given as a number. *out is untouched on
// failure.
bool EnumInfo::valueOf(std::string_view n, int* out) const {
  for (auto& [name, value] : values)
    if (name == n) {
      *out = value;
      return true;
    }
  return false;
}

Value FieldInfo::get(void* owner) const {
  if (getter) return getter(owner);
  if (address && type->get) return type->get(address(owner));
  return Value();
}

bool FieldInfo::set(void* owner, const Value& v, std::string* why) const {
  if (setter) return setter(owner, v, why);
  if (address && type->set) return type->set(address(owner), v, why);
  if (why) *why = "the field cannot be set";
  return false;
}

bool OperationInfo::hasArgKind(Kind k) const {
  for (auto& o : overloads)
    if (o.argKind == k) return true;
  return false;
}

// Tries the exact kind first, then the listed fallbacks: with only String and Float overloads, an
// Int 3 picks Float. Kinds under `default` need an exact match, even where convert() would accept
// more.
const Overload* OperationInfo::pick(const Value& arg) const {
  auto find = [&](Kind k) -> const Overload* {
    for (auto& o : overloads)
      if (o.argKind == k) return &o;
    return nullptr;
  };
  const Overload* o = nullptr;
  switch (arg.kind()) {
    case Kind::None:
      // No argument: the plain form, or a reference form called with "none".
      if ((o = find(Kind::None))) return o;
      if ((o = find(Kind::Object))) return o;
      return find(Kind::Component);
    case Kind::Int:
      if ((o = find(Kind::Int))) return o;
      if ((o = find(Kind::Float))) return o;
      return find(Kind::Enum);
    case Kind::Float: return find(Kind::Float);
    case Kind::Enum:
      if ((o = find(Kind::Enum))) return o;
      return find(Kind::Int);
    case Kind::String:
      if ((o = find(Kind::String))) return o;
      if ((o = find(Kind::Enum))) {
        int n = 0;
        // The name is checked here, so an unknown one gives no overload.
        if (o->argType && o->argType->enumInfo && o->argType->enumInfo->valueOf(arg.asString(), &n)) return o;
      }
      return nullptr;
    case Kind::Object:
      if ((o = find(Kind::Object))) return o;
      return find(Kind::Component);
    case Kind::Component:
      if ((o = find(Kind::Component))) return o;
      return find(Kind::Object);
    default: return find(arg.kind());
  }
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

// Walks in the same order as field(), so both settle on the same declaration; the owner pointer
// passed to that field must be of this type.
const TypeInfo* TypeInfo::fieldOwner(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == n) return t;
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& o : t->operations)
      if (o.name == n) return &o;
  return nullptr;
}

// A type counts as its own kind; a null `other` gives false.
bool TypeInfo::isA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
  // Taken before the move empties `info`; the object itself stays in place, so slots and base
  // pointers remain valid.
  TypeInfo& ref = *info;
  byName_.emplace(ref.name, &ref);
  types_.push_back(std::move(info));
  return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

// Lists the types in the order insert() received them.
std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (auto& t : types_) out.push_back(t.get());
  return out;
}

}  // namespace vantrel
