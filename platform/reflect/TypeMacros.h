#pragma once
// Declarations a reflected class needs in its header. The definitions of the
// builder templates live in platform/reflect/Reflect.h, included by the .cpp that
// writes the class's reflect().

namespace vantrel {
class TypeInfo;
template <class T>
class TypeBuilder;
template <class T>
const TypeInfo* typeOf();
}  // namespace vantrel

// Inside a component, behaviour or asset class: names it for scene files and declares
// its reflect(), which registers its fields and operations.
#define VANTREL_TYPE(T, B)                                                                 \
 public:                                                                                   \
  using ReflectBase = B;                                                                   \
  static constexpr const char* kTypeName = #T;                                             \
  static void reflect(::vantrel::TypeBuilder<T>& t);                                       \
  const ::vantrel::TypeInfo* typeInfo() const override;                                   \
                                                                                           \
 private:

// In the .cpp of a class declared with VANTREL_TYPE (after including Reflect.h).
#define VANTREL_DEFINE_TYPE(T) \
  const ::vantrel::TypeInfo* T::typeInfo() const { return ::vantrel::typeOf<T>(); }

// Inside a plain record (a nested data struct) whose fields scene files set.
#define VANTREL_RECORD(T)                          \
  using ReflectBase = void;                        \
  static constexpr const char* kTypeName = #T;     \
  static void reflect(::vantrel::TypeBuilder<T>& t);
