#pragma once
#include <memory>
#include <string>
#include <variant>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Object.h"

namespace vantrel {

// What a reflected field, argument or value holds.
enum class Kind : unsigned char {
  None,
  Bool,
  Int,
  Float,
  String,
  Vector2,
  Vector3,
  Quaternion,
  Color,
  Enum,
  Object,     // a scene object
  Component,  // a component of a scene object
  Asset,      // a clip, sprite, material, prefab...
  Array,
  Record,
  Event,
};

const char* kindName(Kind k);

// A weak handle to any engine object, carried inside a Value.
struct ObjectHandle {
  Object* ptr = nullptr;
  std::shared_ptr<LifeToken> token;
  Object* get() const { return token && token->alive ? ptr : nullptr; }
};

// One scalar or reference value, as scene files, scene events, delayed calls and
// scenarios pass them around. Arrays and records are reached field by field instead.
class Value {
 public:
  Value() = default;
  Value(bool b) : kind_(Kind::Bool), data_(b) {}
  Value(int i) : kind_(Kind::Int), data_(i) {}
  Value(float f) : kind_(Kind::Float), data_(f) {}
  Value(double d) : kind_(Kind::Float), data_(static_cast<float>(d)) {}
  Value(std::string s) : kind_(Kind::String), data_(std::move(s)) {}
  Value(const char* s) : kind_(Kind::String), data_(std::string(s)) {}
  Value(Vector2 v) : kind_(Kind::Vector2), data_(v) {}
  Value(Vector3 v) : kind_(Kind::Vector3), data_(v) {}
  Value(Quaternion q) : kind_(Kind::Quaternion), data_(q) {}
  Value(Color c) : kind_(Kind::Color), data_(c) {}

  static Value enumValue(int v) {
    Value out(v);
    out.kind_ = Kind::Enum;
    return out;
  }
  // A reference of the given kind (Object, Component or Asset); null gives a null reference.
  static Value reference(Kind kind, Object* obj);

  Kind kind() const { return kind_; }
  bool isNone() const { return kind_ == Kind::None; }
  bool isReference() const { return kind_ == Kind::Object || kind_ == Kind::Component || kind_ == Kind::Asset; }
  bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::Float || kind_ == Kind::Enum; }

  bool asBool() const { return kind_ == Kind::Bool ? std::get<bool>(data_) : false; }
  int asInt() const;
  float asFloat() const;
  const std::string& asString() const;
  Vector2 asVector2() const;
  Vector3 asVector3() const;
  Quaternion asQuaternion() const { return kind_ == Kind::Quaternion ? std::get<Quaternion>(data_) : Quaternion::identity(); }
  Color asColor() const { return kind_ == Kind::Color ? std::get<Color>(data_) : Color{}; }
  Object* asObject() const { return isReference() ? std::get<ObjectHandle>(data_).get() : nullptr; }

 private:
  Kind kind_ = Kind::None;
  std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Quaternion, Color, ObjectHandle> data_;
};

}  // namespace vantrel
