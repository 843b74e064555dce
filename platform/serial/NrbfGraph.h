#pragma once
// The object graph that the MS-NRBF (binary remoting format) writer writes and the reader
// builds: class objects with typed members, string objects and single-dimensional arrays,
// linked by index. Plain data; nothing here knows about any game type.
#include <cstdint>
#include <string>
#include <vector>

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
  std::string library;                            // Class: the library's name

  static MemberType primitiveOf(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
  static MemberType string() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
  static MemberType classOf(std::string name, std::string lib) {
    return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(lib)};
  }
  bool operator==(const MemberType&) const = default;
};

// A class as the stream describes it. An empty library means a system class.
struct ClassInfo {
  std::string name;
  std::string library;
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
  Kind kind = Kind::Class;
  int32_t classIndex = -1;  // Class: index into Graph::classes
  std::string text;         // String
  MemberType elementType;   // Array
  std::vector<Value> values;
};

struct Graph {
  std::vector<ClassInfo> classes;
  std::vector<Object> objects;
  int32_t root = -1;  // index into objects

  // Builders that return the new index.
  int32_t addClass(ClassInfo c) {
    classes.push_back(std::move(c));
    return static_cast<int32_t>(classes.size() - 1);
  }
  int32_t addObject(int32_t classIndex, std::vector<Value> members) {
    Object o;
    o.kind = Object::Kind::Class;
    o.classIndex = classIndex;
    o.values = std::move(members);
    objects.push_back(std::move(o));
    return static_cast<int32_t>(objects.size() - 1);
  }
  int32_t addString(std::string s) {
    Object o;
    o.kind = Object::Kind::String;
    o.text = std::move(s);
    objects.push_back(std::move(o));
    return static_cast<int32_t>(objects.size() - 1);
  }
  int32_t addArray(MemberType element, std::vector<Value> elements) {
    Object o;
    o.kind = Object::Kind::Array;
    o.elementType = std::move(element);
    o.values = std::move(elements);
    objects.push_back(std::move(o));
    return static_cast<int32_t>(objects.size() - 1);
  }

  // The object a value refers to, or null when it is not a valid reference.
  const Object* target(const Value& v) const {
    if (!v.isReference() || v.object < 0 || v.object >= static_cast<int32_t>(objects.size())) return nullptr;
    return &objects[static_cast<size_t>(v.object)];
  }
  const ClassInfo* classOf(const Object& o) const {
    if (o.kind != Object::Kind::Class || o.classIndex < 0 || o.classIndex >= static_cast<int32_t>(classes.size()))
      return nullptr;
    return &classes[static_cast<size_t>(o.classIndex)];
  }
};

}  // namespace vantrel::nrbf
