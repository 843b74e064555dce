#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/reflect/Value.h"

namespace vantrel {

class Asset;
class Component;
class TypeInfo;

// Names and numbers of a reflected enum.
struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  bool flags = false;  // values combine as bits
  const std::string* nameOf(int v) const;
  // Whether a number is one of the values (for flags, made of their bits). An enum with
  // no names registered takes any number.
  bool holds(int v) const;
  bool valueOf(std::string_view n, int* out) const;
};

// The most elements an array field takes from a scene file or a field path: an index
// beyond it is a fault in the input, not a size to allocate.
inline constexpr size_t kMaxArrayElements = 1000000;

// How to read, write and walk one kind of field value. Scalars are read and written
// as Values; arrays and records are walked by address.
struct TypeDesc {
  Kind kind = Kind::None;
  std::string name;
  const TypeInfo* (*refType)() = nullptr;  // component, asset or record type
  const EnumInfo* enumInfo = nullptr;
  const TypeDesc* element = nullptr;  // arrays
  size_t (*arraySize)(const void*) = nullptr;
  void (*arrayResize)(void*, size_t) = nullptr;
  void* (*arrayAt)(void*, size_t) = nullptr;
  // Records held by shared pointer (slots that may be empty): the record the slot holds or
  // null, a fresh record put into the slot, and emptying the slot. Null for other kinds.
  void* (*recordAt)(void*) = nullptr;
  void* (*recordMake)(void*) = nullptr;
  void (*recordClear)(void*) = nullptr;
  Value (*get)(const void*) = nullptr;
  // Writes a value; on a mismatch returns false and says why in *why.
  bool (*set)(void*, const Value&, std::string* why) = nullptr;
};

// A field by name: either a member reached by address, or a property with a getter and setter.
struct FieldInfo {
  std::string name;
  const TypeDesc* type = nullptr;
  bool isPublic = true;   // settable from scene files
  bool readOnly = false;  // no setter at all
  std::function<void*(void*)> address;  // empty for properties
  std::function<Value(void*)> getter;
  std::function<bool(void*, const Value&, std::string*)> setter;

  Value get(void* owner) const;
  bool set(void* owner, const Value& v, std::string* why) const;
};

// One callable form of an operation: no argument (argKind None) or one argument.
struct Overload {
  Kind argKind = Kind::None;
  const TypeDesc* argType = nullptr;
  std::function<Value(void* self, const Value& arg)> call;
};

struct OperationInfo {
  std::string name;
  std::vector<Overload> overloads;
  // The overload that fits an argument; a number fits a float argument when there is no
  // int form, a string or number fits an enum, an object fits a component argument.
  const Overload* pick(const Value& arg) const;
  bool hasArgKind(Kind k) const;
};

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  bool isComponent = false;
  bool isRecord = false;
  bool isAsset = false;
  std::function<std::unique_ptr<Component>()> create;  // components that scene files may add
  std::function<std::unique_ptr<Asset>()> createAsset;
  void* (*cast)(Object*) = nullptr;                    // Object* -> this type, or null
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  const FieldInfo* field(std::string_view n) const;  // searches the base types too
  const OperationInfo* operation(std::string_view n) const;
  // The type that declares field n (this or a base), for the cast of the owner pointer.
  const TypeInfo* fieldOwner(std::string_view n) const;
  bool isA(const TypeInfo* other) const;
};

// The engine's registry of reflected types, filled once at start-up.
class TypeRegistry {
 public:
  static TypeRegistry& global();
  TypeInfo& insert(std::unique_ptr<TypeInfo> info);
  const TypeInfo* find(std::string_view name) const;
  std::vector<const TypeInfo*> all() const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
};

}  // namespace vantrel
