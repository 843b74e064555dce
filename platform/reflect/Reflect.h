/*
 * Turns C++ types into runtime descriptions, so that fields can be read and written and operations
 * called by name. registerType<T>() creates the TypeInfo, publishes it in TypeSlot<T> and the
 * registry, links its base and then runs T::reflect() with a TypeBuilder. The builder stores
 * callables that take the owner as void*, and describe<F>() supplies the one shared TypeDesc of a
 * field or argument type. Single values go in through detail::convert() and come out through
 * detail::toValue(). Referenced types are looked up only when refType is called, which lets types
 * name each other or themselves.
 */
#pragma once
// Templates that build a type's reflection: include from the .cpp that defines reflect().
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/reflect/TypeInfo.h"

namespace vantrel {

// The builders only name these types; reflect/ sits below the scene and never includes it.
// The .cpp that defines a reflect() has the complete types through its own header.
class Asset;
class Behaviour;
class Component;
class GameObject;
class SceneEvent;
class Transform;
template <class T>
void markCallbacks(Behaviour& b);

// How a reference value given as an object or component reaches the object or one of its
// components: declared here, defined by the scene (platform/scene/GameObject.cpp).
// `matches` picks the component wanted.
// `wantsTransform`: the object's transform counts as one of its components.
Object* componentOfReference(Object* o, bool (*matches)(Object*), bool wantsTransform);
Object* objectOfReference(Object* o);

template <class T>
struct TypeSlot {
  // Null until registerType<T>() has run; the registry owns the object it points to.
  static inline TypeInfo* info = nullptr;
};
template <class E>
struct EnumSlot {
  // Starts with no values and is filled in place by enumType(). TypeDesc keeps its address, so an
  // enum may be registered before or after the fields that use it.
  static inline EnumInfo info;
};

template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
  using Target = U;
};
template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {
  using Element = U;
};

// A record held by shared pointer: a slot that may be empty or shared with other slots.
template <class T>
struct IsSharedRecord : std::false_type {};
// Types derived from Object are left out: fields refer to those by Ref or pointer.
template <class U>
  requires requires { U::kTypeName; } && (!std::is_base_of_v<Object, U>)
struct IsSharedRecord<std::shared_ptr<U>> : std::true_type {
  using Record = U;
};

// The type a Ref<U> or a U* refers to.
template <class T>
struct RefTargetOf {
  using type = std::remove_cv_t<std::remove_pointer_t<T>>;
};
template <class U>
struct RefTargetOf<Ref<U>> {
  using type = U;
};

// Components and assets can satisfy this too, so makeDesc() adds an Object test to single out
// records held by value.
template <class T>
concept Reflected = requires { T::kTypeName; };

template <class T>
void registerType();

// Registers T on first use, so callers need no particular registration order. The pointer is the
// same on each call, which lets TypeInfo::isA() compare addresses.
template <class T>
const TypeInfo* typeOf() {
  if (!TypeSlot<T>::info) registerType<T>();
  return TypeSlot<T>::info;
}

// The reference kind a pointer-like type names.
template <class U>
constexpr Kind referenceKind() {
  // GameObject is matched by identity, the others by inheritance, for which U must be a complete
  // type. Kind::None marks a type no reference may name.
  if constexpr (std::is_same_v<U, GameObject>) return Kind::Object;
  else if constexpr (std::is_base_of_v<Component, U>) return Kind::Component;
  else if constexpr (std::is_base_of_v<Asset, U>) return Kind::Asset;
  else return Kind::None;
}

// The shared description of a field type F (defined below, after the builders it uses).
template <class F>
const TypeDesc* describe();

namespace detail {
// Turns a reference value into the target type: an object value given where a
// component is wanted yields that object's first component of the type.
template <class U>
U* referenceTarget(const Value& v, bool* ok, std::string* why) {
  *ok = true;
  // None and a null reference both succeed with a null pointer, so only `ok` tells a cleared
  // reference from a mismatch.
  if (v.isNone()) return nullptr;
  if (!v.isReference()) {
    *ok = false;
    if (why) *why = std::string("expected a reference, got ") + kindName(v.kind());
    return nullptr;
  }
  Object* o = v.asObject();
  if (!o) return nullptr;
  // A direct match comes before any search: a component that already has the wanted type is
  // returned itself, not the first such one on its object.
  if (auto* p = dynamic_cast<U*>(o)) return p;
  if constexpr (std::is_base_of_v<Component, U>) {
    // Captures nothing, so it converts to the plain function pointer that componentOfReference()
    // takes.
    auto matches = [](Object* c) { return dynamic_cast<U*>(c) != nullptr; };
    if (Object* p = componentOfReference(o, matches, std::is_same_v<U, Transform>))
      return dynamic_cast<U*>(p);
  } else if constexpr (std::is_same_v<U, GameObject>) {
    if (Object* p = objectOfReference(o)) return static_cast<U*>(p);
  }
  *ok = false;
  if (why) *why = std::string("the reference is not a ") + U::kTypeName;
  return nullptr;
}

// Writes *out only when it returns true, so a failed conversion leaves the old value. `why` may be
// null. An Int 3 fills a float as 3.0, but a Float 2.5 given to an int is refused, not truncated.
template <class F>
bool convert(const Value& v, F* out, std::string* why) {
  auto fail = [&](const char* want) {
    if (why) *why = std::string("expected ") + want + ", got " + kindName(v.kind());
    return false;
  };
  if constexpr (std::is_same_v<F, bool>) {
    if (v.kind() != Kind::Bool) return fail("bool");
    *out = v.asBool();
  } else if constexpr (std::is_same_v<F, int>) {
    if (v.kind() != Kind::Int && v.kind() != Kind::Enum) return fail("int");
    *out = v.asInt();
  } else if constexpr (std::is_same_v<F, float>) {
    if (v.kind() != Kind::Int && v.kind() != Kind::Float) return fail("float");
    *out = v.asFloat();
  } else if constexpr (std::is_same_v<F, std::string>) {
    if (v.kind() != Kind::String) return fail("string");
    *out = v.asString();
  } else if constexpr (std::is_same_v<F, Vector2>) {
    if (v.kind() != Kind::Vector2 && v.kind() != Kind::Vector3) return fail("vector");
    *out = v.asVector2();
  } else if constexpr (std::is_same_v<F, Vector3>) {
    if (v.kind() != Kind::Vector2 && v.kind() != Kind::Vector3) return fail("vector");
    *out = v.asVector3();
  } else if constexpr (std::is_same_v<F, Quaternion>) {
    // Three numbers are taken as Euler angles, so a rotation can be given in either form.
    if (v.kind() == Kind::Vector3) *out = Quaternion::euler(v.asVector3());
    else if (v.kind() == Kind::Quaternion) *out = v.asQuaternion();
    else return fail("rotation");
  } else if constexpr (std::is_same_v<F, Color>) {
    if (v.kind() != Kind::Color) return fail("colour");
    *out = v.asColor();
  } else if constexpr (std::is_enum_v<F>) {
    const EnumInfo& info = EnumSlot<F>::info;
    if (v.kind() == Kind::Int || v.kind() == Kind::Enum) {
      // The cast below would take a number the enum does not list, so it is tested first. For an
      // enum with no registered names holds() accepts every number, while a name is refused.
      if (!info.holds(v.asInt())) {
        if (why) *why = std::to_string(v.asInt()) + " is not a value of " + info.name;
        return false;
      }
      *out = static_cast<F>(v.asInt());
    } else if (v.kind() == Kind::String) {
      int n = 0;
      if (!info.valueOf(v.asString(), &n)) {
        if (why) *why = "unknown value \"" + v.asString() + "\" of " + info.name;
        return false;
      }
      *out = static_cast<F>(n);
    } else {
      return fail("enum");
    }
  } else if constexpr (IsRef<F>::value) {
    using U = typename IsRef<F>::Target;
    bool ok = false;
    U* p = referenceTarget<U>(v, &ok, why);
    if (!ok) return false;
    *out = F(p);
  } else if constexpr (std::is_pointer_v<F>) {
    using U = std::remove_pointer_t<F>;
    bool ok = false;
    U* p = referenceTarget<U>(v, &ok, why);
    if (!ok) return false;
    *out = p;
  } else {
    // The condition depends on F, so it fires only when convert() is instantiated for such a type.
    // makeDesc() avoids that for arrays, records and events; an operation taking one as its
    // argument does not compile.
    static_assert(sizeof(F) == 0, "no conversion from Value to this type");
  }
  return true;
}

// The way back from convert(). double is handled only here, so a method may return one (narrowed
// to float) but not take one. A type without a Value form, such as a vector, gives a none Value.
template <class F>
Value toValue(const F& f) {
  if constexpr (std::is_same_v<F, bool> || std::is_same_v<F, int> || std::is_same_v<F, float> ||
                std::is_same_v<F, std::string> || std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> ||
                std::is_same_v<F, Quaternion> || std::is_same_v<F, Color>) {
    return Value(f);
  } else if constexpr (std::is_same_v<F, double>) {
    return Value(static_cast<float>(f));
  } else if constexpr (std::is_enum_v<F>) {
    return Value::enumValue(static_cast<int>(f));
  } else if constexpr (IsRef<F>::value) {
    using U = typename IsRef<F>::Target;
    return Value::reference(referenceKind<U>(), f.get());
  } else if constexpr (std::is_pointer_v<F>) {
    using U = std::remove_cv_t<std::remove_pointer_t<F>>;
    return Value::reference(referenceKind<U>(), const_cast<U*>(f));
  } else {
    return Value();
  }
}

// SceneEvent is tested before the record case, so it stays an Event whether or not it has a
// kTypeName. makeDesc() keeps the same order.
template <class F>
Kind kindOf() {
  if constexpr (std::is_same_v<F, bool>) return Kind::Bool;
  else if constexpr (std::is_same_v<F, int>) return Kind::Int;
  else if constexpr (std::is_same_v<F, float>) return Kind::Float;
  else if constexpr (std::is_same_v<F, std::string>) return Kind::String;
  else if constexpr (std::is_same_v<F, Vector2>) return Kind::Vector2;
  else if constexpr (std::is_same_v<F, Vector3>) return Kind::Vector3;
  else if constexpr (std::is_same_v<F, Quaternion>) return Kind::Quaternion;
  else if constexpr (std::is_same_v<F, Color>) return Kind::Color;
  else if constexpr (std::is_enum_v<F>) return Kind::Enum;
  else if constexpr (IsRef<F>::value) return referenceKind<typename IsRef<F>::Target>();
  else if constexpr (std::is_pointer_v<F>) return referenceKind<std::remove_cv_t<std::remove_pointer_t<F>>>();
  else if constexpr (IsVector<F>::value) return Kind::Array;
  else if constexpr (std::is_same_v<F, SceneEvent>) return Kind::Event;
  else if constexpr (Reflected<F> || IsSharedRecord<F>::value) return Kind::Record;
  else return Kind::None;
}

// Only single values get `get` and `set`. Arrays, records and events have neither, so
// FieldInfo::get() returns none for them and their contents are reached through the array and
// record callbacks or refType.
template <class F>
TypeDesc makeDesc() {
  TypeDesc d;
  d.kind = kindOf<F>();
  if constexpr (IsVector<F>::value) {
    using E = typename IsVector<F>::Element;
    d.element = describe<E>();
    d.name = d.element->name + "[]";
    d.arraySize = [](const void* p) { return static_cast<const F*>(p)->size(); };
    d.arrayResize = [](void* p, size_t n) { static_cast<F*>(p)->resize(n); };
    // The address points into the vector's storage, so it holds only until the next resize, and
    // `i` must be below arraySize.
    d.arrayAt = [](void* p, size_t i) -> void* { return &(*static_cast<F*>(p))[i]; };
  } else if constexpr (std::is_same_v<F, SceneEvent>) {
    d.name = "SceneEvent";
  } else if constexpr (Reflected<F> && !std::is_base_of_v<Object, F>) {
    d.name = F::kTypeName;
    // This must stay a lambda. Registering F right here could run F::reflect(), and a field there
    // holding a list of F could re-enter describe() while its static is still being built, which
    // C++ does not allow.
    d.refType = [] { return typeOf<F>(); };
  } else if constexpr (IsSharedRecord<F>::value) {
    using U = typename IsSharedRecord<F>::Record;
    d.name = U::kTypeName;
    d.refType = [] { return typeOf<U>(); };
    // Gives null for an empty slot; recordMake fills the slot.
    d.recordAt = [](void* p) -> void* { return static_cast<F*>(p)->get(); };
    d.recordMake = [](void* p) -> void* {
      F& slot = *static_cast<F*>(p);
      // Replaces this slot's pointer only: other slots that shared the old record keep it.
      slot = std::make_shared<U>();
      return slot.get();
    };
    d.recordClear = [](void* p) { static_cast<F*>(p)->reset(); };
  } else {
    if constexpr (std::is_enum_v<F>) {
      d.enumInfo = &EnumSlot<F>::info;
      d.name = "enum";
    } else if constexpr (IsRef<F>::value || std::is_pointer_v<F>) {
      using U = typename RefTargetOf<F>::type;
      static_assert(referenceKind<U>() != Kind::None, "references must name objects, components or assets");
      d.name = U::kTypeName;
      // An object reference needs no refType, since its kind already names the one possible type.
      if constexpr (referenceKind<U>() != Kind::Object) d.refType = [] { return typeOf<U>(); };
    } else {
      d.name = kindName(d.kind);
    }
    d.get = [](const void* p) { return toValue<F>(*static_cast<const F*>(p)); };
    d.set = [](void* p, const Value& v, std::string* why) { return convert<F>(v, static_cast<F*>(p), why); };
  }
  return d;
}
}  // namespace detail

// Built on the first call and shared afterwards. Fields, overloads and array elements keep the
// bare pointer, which the static keeps valid while the program runs.
template <class F>
const TypeDesc* describe() {
  static const TypeDesc desc = detail::makeDesc<F>();
  return &desc;
}

// Registers one type's fields and operations. Used inside T::reflect(TypeBuilder<T>& t).
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  TypeInfo& info() { return info_; }

  // A field set from scene files (public) or only readable by name (isPublic = false).
  template <class F, class C>
  TypeBuilder& field(const char* name, F C::*member, bool isPublic = true) {
    // C may be a base of T, so an inherited member can be registered on T.
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.type = describe<F>();
    f.isPublic = isPublic;
    // `o` must hold the address of the T itself: a void* carries no type, so the cast cannot
    // adjust for a base at another offset. For objects, TypeInfo::cast yields that address.
    f.address = [member](void* o) -> void* { return &(static_cast<T*>(o)->*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  template <class F, class C>
  TypeBuilder& privateField(const char* name, F C::*member) {
    return field(name, member, false);
  }

  // A field backed by a getter and a setter (a write may have side effects).
  template <class F>
  TypeBuilder& property(const char* name, F (*get)(const T&), void (*set)(T&, F), bool isPublic = true) {
    FieldInfo f;
    f.name = name;
    f.type = describe<F>();
    f.isPublic = isPublic;
    // `address` stays unset, so FieldInfo has no way round the getter and setter.
    f.getter = [get](void* o) { return detail::toValue<F>(get(*static_cast<T*>(o))); };
    if (set) {
      f.setter = [set](void* o, const Value& v, std::string* why) {
        // Converted into a temporary first, so a value that does not fit never reaches the setter
        // and its side effects.
        F tmp{};
        if (!detail::convert<F>(v, &tmp, why)) return false;
        set(*static_cast<T*>(o), tmp);
        return true;
      };
    } else {
      f.readOnly = true;
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }
  template <class F>
  TypeBuilder& readOnly(const char* name, F (*get)(const T&)) {
    return property<F>(name, get, nullptr, false);
  }

  // An operation with no argument or one argument; call again with the same name to add
  // an overload that takes another kind of argument.
  template <class C, class R>
  TypeBuilder& op(const char* name, R (C::*m)()) {
    return addOverload(name, Kind::None, nullptr, [m](void* o, const Value&) {
      return callAndWrap<R>([&] { return (static_cast<T*>(o)->*m)(); });
    });
  }
  template <class C, class R>
  TypeBuilder& op(const char* name, R (C::*m)() const) {
    return addOverload(name, Kind::None, nullptr, [m](void* o, const Value&) {
      return callAndWrap<R>([&] { return (static_cast<T*>(o)->*m)(); });
    });
  }
  template <class C, class R, class A>
  TypeBuilder& op(const char* name, R (C::*m)(A)) {
    using Arg = std::remove_cvref_t<A>;
    // Arg drops const and reference, so a method taking `const std::string&` is registered under
    // the string kind; the converted value lives in `a` during the call.
    return addOverload(name, detail::kindOf<Arg>(), describe<Arg>(), [m](void* o, const Value& v) {
      Arg a{};
      // A matching kind can still fail, for instance an Int the enum does not hold. The method is
      // then not called and the result is none.
      if (!detail::convert<Arg>(v, &a, nullptr)) return Value();
      return callAndWrap<R>([&] { return (static_cast<T*>(o)->*m)(a); });
    });
  }
  template <class C, class R, class A>
  TypeBuilder& op(const char* name, R (C::*m)(A) const) {
    using Arg = std::remove_cvref_t<A>;
    return addOverload(name, detail::kindOf<Arg>(), describe<Arg>(), [m](void* o, const Value& v) {
      Arg a{};
      if (!detail::convert<Arg>(v, &a, nullptr)) return Value();
      return callAndWrap<R>([&] { return (static_cast<T*>(o)->*m)(a); });
    });
  }

  // Registers an enum's value names (scene files and scenarios may give enums by name);
  // `flags`: the values are bits that combine.
  template <class E>
  TypeBuilder& enumType(const char* name, std::initializer_list<std::pair<const char*, int>> values,
                        bool flags = false) {
    EnumInfo& e = EnumSlot<E>::info;
    e.name = name;
    e.flags = flags;
    // Cleared first, so registering the same enum from several types does not list its names
    // twice.
    e.values.clear();
    for (auto& [n, v] : values) e.values.emplace_back(n, v);
    return *this;
  }

 private:
  // A void call has no value to wrap and yields none; a returned reference is stripped to its
  // plain type for toValue().
  template <class R, class Fn>
  static Value callAndWrap(Fn&& fn) {
    if constexpr (std::is_void_v<R>) {
      fn();
      return Value();
    } else {
      return detail::toValue<std::remove_cvref_t<R>>(fn());
    }
  }
  TypeBuilder& addOverload(const char* name, Kind k, const TypeDesc* argType,
                           std::function<Value(void*, const Value&)> call) {
    // Searches this type's own operations only. A derived type that reuses a base's name gets a
    // new entry, which hides all the base's overloads of that name from TypeInfo::operation().
    OperationInfo* op = nullptr;
    for (auto& existing : info_.operations)
      if (existing.name == name) op = &existing;
    if (!op) {
      info_.operations.push_back(OperationInfo{name, {}});
      op = &info_.operations.back();
    }
    // Order counts: pick() takes the first overload of a kind, so a second one of the same kind is
    // never chosen.
    op->overloads.push_back(Overload{k, argType, std::move(call)});
    return *this;
  }
  TypeInfo& info_;
};

template <class T>
void registerType() {
  if (TypeSlot<T>::info) return;
  auto info = std::make_unique<TypeInfo>();
  info->name = T::kTypeName;
  TypeInfo& ref = TypeRegistry::global().insert(std::move(info));
  // Set before the base and fields are handled, so a typeOf<T>() call made from T::reflect() finds
  // this entry and does not register T again.
  TypeSlot<T>::info = &ref;
  using B = typename T::ReflectBase;
  // A void ReflectBase ends the chain. A base not yet registered is added here, and so comes after
  // T in the registry.
  if constexpr (!std::is_void_v<B>) ref.base = typeOf<B>();
  if constexpr (std::is_base_of_v<Object, T>) {
    ref.cast = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    ref.isComponent = true;
    // Abstract types, types without a default constructor and Transform are left without a
    // `create`.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> && !std::is_same_v<T, Transform>)
      ref.create = [] {
        auto c = std::make_unique<T>();
        // Must happen while the static type T is known; the next line leaves only a Component.
        if constexpr (std::is_base_of_v<Behaviour, T>) markCallbacks<T>(*c);
        return std::unique_ptr<Component>(std::move(c));
      };
  } else if constexpr (std::is_base_of_v<Asset, T>) {
    ref.isAsset = true;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      ref.createAsset = [] { return std::unique_ptr<Asset>(std::make_unique<T>()); };
  } else if constexpr (!std::is_same_v<T, GameObject>) {
    // Whatever is no component, asset or GameObject counts as a record.
    ref.isRecord = true;
  }
  TypeBuilder<T> builder(ref);
  T::reflect(builder);
}

// Registers a list of types at start-up.
template <class... Ts>
void registerTypes() {
  (registerType<Ts>(), ...);
}

}  // namespace vantrel
