#pragma once
// The object graph that the MS-NRBF (binary remoting format) writer writes and the reader
// builds: class objects with typed members, string objects and single-dimensional arrays,
// linked by index. Plain data; nothing here knows about any game type.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "platform/std/MemoryResource.h"

namespace vantrel::nrbf {

// Primitive type codes of the format (PrimitiveTypeEnumeration).
enum class PrimitiveType : uint8_t {
  Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
  SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16,
  Null = 17, String = 18,
};

// Member and element type codes of the format (BinaryTypeEnumeration).
enum class BinaryType : uint8_t {
  Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5,
  StringArray = 6, PrimitiveArray = 7,
};

// The declared type of a class member or an array element.
struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class, e.g. "LevelData[]"
  int32_t library = -1;                           // Class: index into Graph::libraries

  static MemberType primitiveOf(PrimitiveType p) { return {BinaryType::Primitive, p, {}, -1}; }
  static MemberType string() { return {BinaryType::String, PrimitiveType::Null, {}, -1}; }
  static MemberType classOf(std::string name, int32_t lib) {
    return {BinaryType::Class, PrimitiveType::Null, std::move(name), lib};
  }
  bool operator==(const MemberType&) const = default;
};

// A class as the stream describes it. Library -1 means a system class.
struct ClassInfo {
  std::string name;
  int32_t library = -1;  // index into Graph::libraries
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;  // same length as memberNames
};

// One member value or array element: null, a primitive, or a reference to an object.
// Primitive payloads are kept as raw bits: integers sign- or zero-extended to 64 bits,
// Single and Double as their IEEE bits, Char as its code point, TimeSpan and DateTime as
// their 64-bit ticks.
struct Value {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::Null;
  int32_t object = -1;  // Reference: index into Graph::objects
  uint64_t bits = 0;

  static Value null() { return {}; }
  static Value reference(int32_t index) { return {Kind::Reference, PrimitiveType::Null, index, 0}; }
  static Value boolean(bool b) { return {Kind::Primitive, PrimitiveType::Boolean, -1, b ? 1u : 0u}; }
  static Value int32(int32_t v) {
    return {Kind::Primitive, PrimitiveType::Int32, -1, static_cast<uint64_t>(static_cast<int64_t>(v))};
  }
  static Value primitive(PrimitiveType t, uint64_t bits) { return {Kind::Primitive, t, -1, bits}; }

  bool isNull() const { return kind == Kind::Null; }
  bool isReference() const { return kind == Kind::Reference; }
  bool is(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
  bool asBool() const { return bits != 0; }
  int32_t asInt32() const { return static_cast<int32_t>(bits); }
  int64_t asInt64() const { return static_cast<int64_t>(bits); }
};

// An object of the graph. Class objects hold their member values in the class's member
// order; arrays hold their elements; string objects hold their text (UTF-8).
struct Object {
  enum class Kind : uint8_t { Class, String, Array };
  Object() = default;
  // Values allocated from `memory` (the graph's arena).
  explicit Object(pmr::memory_resource* memory) : values(memory) {}

  Kind kind = Kind::Class;
  int32_t classIndex = -1;  // Class: index into Graph::classes
  std::string text;         // String
  MemberType elementType;   // Array
  pmr::vector<Value> values;
};

struct Graph {
  // Where the objects' values live when the graph has an arena (the reader and bulk builders
  // make one: one allocation instead of one per object). Declared first, so that it goes
  // last. A copied graph keeps its values on the ordinary heap.
  std::shared_ptr<pmr::monotonic_buffer_resource> arena;
  std::vector<std::string> libraries;  // library names
  std::vector<ClassInfo> classes;
  // A writer's fixed class list, used in place of `classes` (left empty) when set: graphs
  // built again and again for the same classes then share one list instead of copying it.
  const std::vector<ClassInfo>* sharedClasses = nullptr;
  std::vector<Object> objects;
  int32_t root = -1;  // index into objects

  Graph() = default;
  Graph(const Graph&) = default;
  Graph(Graph&&) noexcept = default;
  // By swapping, so that the objects always go before the arena that holds their values.
  Graph& operator=(Graph other) noexcept {
    swap(other);
    return *this;
  }
  void swap(Graph& o) noexcept {
    arena.swap(o.arena);
    libraries.swap(o.libraries);
    classes.swap(o.classes);
    std::swap(sharedClasses, o.sharedClasses);
    objects.swap(o.objects);
    std::swap(root, o.root);
  }

  // Gives the graph an arena for the values of the objects added from now on.
  void useArena(size_t initialBytes) { arena = std::make_shared<pmr::monotonic_buffer_resource>(initialBytes); }
  pmr::memory_resource* memory() const { return arena ? arena.get() : pmr::get_default_resource(); }

  // Builders that return the new index (an existing one for a library named before).
  int32_t addLibrary(const std::string& name) {
    for (size_t i = 0; i < libraries.size(); ++i)
      if (libraries[i] == name) return static_cast<int32_t>(i);
    libraries.push_back(name);
    return static_cast<int32_t>(libraries.size() - 1);
  }
  int32_t addClass(ClassInfo c) {
    classes.push_back(std::move(c));
    return static_cast<int32_t>(classes.size() - 1);
  }
  template <class Values>
  int32_t addObject(int32_t classIndex, const Values& members) {
    Object& o = objects.emplace_back(memory());
    o.kind = Object::Kind::Class;
    o.classIndex = classIndex;
    o.values.assign(std::begin(members), std::end(members));
    return static_cast<int32_t>(objects.size() - 1);
  }
  int32_t addObject(int32_t classIndex, std::initializer_list<Value> members) {
    return addObject<std::initializer_list<Value>>(classIndex, members);
  }
  int32_t addString(std::string s) {
    Object& o = objects.emplace_back(memory());
    o.kind = Object::Kind::String;
    o.text = std::move(s);
    return static_cast<int32_t>(objects.size() - 1);
  }
  template <class Values>
  int32_t addArray(MemberType element, const Values& elements) {
    Object& o = objects.emplace_back(memory());
    o.kind = Object::Kind::Array;
    o.elementType = std::move(element);
    o.values.assign(std::begin(elements), std::end(elements));
    return static_cast<int32_t>(objects.size() - 1);
  }
  int32_t addArray(MemberType element, std::initializer_list<Value> elements) {
    return addArray<std::initializer_list<Value>>(std::move(element), elements);
  }

  // The object a value refers to, or null when it is not a valid reference.
  const Object* target(const Value& v) const {
    if (!v.isReference() || v.object < 0 || v.object >= static_cast<int32_t>(objects.size())) return nullptr;
    return &objects[static_cast<size_t>(v.object)];
  }
  // The name of a library index; empty for -1 (system classes) and bad indices.
  const std::string& libraryName(int32_t index) const {
    static const std::string none;
    return index >= 0 && index < static_cast<int32_t>(libraries.size()) ? libraries[static_cast<size_t>(index)] : none;
  }
  const std::vector<ClassInfo>& classList() const { return sharedClasses ? *sharedClasses : classes; }
  const ClassInfo* classOf(const Object& o) const {
    const std::vector<ClassInfo>& list = classList();
    if (o.kind != Object::Kind::Class || o.classIndex < 0 || o.classIndex >= static_cast<int32_t>(list.size()))
      return nullptr;
    return &list[static_cast<size_t>(o.classIndex)];
  }
};

}  // namespace vantrel::nrbf
