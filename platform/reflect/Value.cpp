/*
 * Names the value kinds and reads values leniently: kind_ tells which alternative of data_ is
 * live, and the readers here test it before std::get, convert between related kinds and give zero
 * or empty for the rest.
 */
#include "platform/reflect/Value.h"

namespace vantrel {

const char* kindName(Kind k) {
  switch (k) {
    case Kind::None: return "none";
    case Kind::Bool: return "bool";
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::String: return "string";
    case Kind::Vector2: return "vector2";
    case Kind::Vector3: return "vector3";
    case Kind::Quaternion: return "rotation";
    case Kind::Color: return "colour";
    case Kind::Enum: return "enum";
    case Kind::Object: return "object reference";
    case Kind::Component: return "component reference";
    case Kind::Asset: return "asset reference";
    case Kind::Array: return "array";
    case Kind::Record: return "record";
    case Kind::Event: return "event";
  }
  return "?";
}

// Stores the object's token beside its pointer. A null object gets a null token, yet the value
// keeps the reference kind it was given.
Value Value::reference(Kind kind, Object* obj) {
  Value v;
  v.kind_ = kind;
  v.data_ = ObjectHandle{obj, obj ? obj->token() : nullptr};
  return v;
}

int Value::asInt() const {
  switch (kind_) {
    case Kind::Int:
    case Kind::Enum: return std::get<int>(data_);
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    case Kind::Float: return static_cast<int>(std::get<float>(data_));
    case Kind::Bool: return std::get<bool>(data_) ? 1 : 0;
    default: return 0;
  }
}

float Value::asFloat() const {
  switch (kind_) {
    case Kind::Float: return std::get<float>(data_);
    case Kind::Int:
    case Kind::Enum: return static_cast<float>(std::get<int>(data_));
    // A bool ends up here and reads as 0, whereas asInt() gives 1 for true.
    default: return 0;
  }
}

const std::string& Value::asString() const {
  // Static, because the returned reference has to outlive the call.
  static const std::string empty;
  return kind_ == Kind::String ? std::get<std::string>(data_) : empty;
}

Vector2 Value::asVector2() const {
  if (kind_ == Kind::Vector2) return std::get<Vector2>(data_);
  if (kind_ == Kind::Vector3) {
    auto v = std::get<Vector3>(data_);
    return Vector2{v.x, v.y};
  }
  return Vector2{};
}

Vector3 Value::asVector3() const {
  if (kind_ == Kind::Vector3) return std::get<Vector3>(data_);
  if (kind_ == Kind::Vector2) {
    auto v = std::get<Vector2>(data_);
    return Vector3{v.x, v.y, 0};
  }
  return Vector3{};
}

}  // namespace vantrel
