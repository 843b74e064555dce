#pragma once
#include <memory>
#include <string>

namespace vantrel {

class TypeInfo;

// Shared liveness flag of an engine object. A Ref keeps the token, not the object, so a
// reference to a destroyed object reads as empty instead of dangling.
struct LifeToken {
  bool alive = true;
};

// Base of everything a scene can reference: objects, components and assets.
class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { token_->alive = false; }

  const std::shared_ptr<LifeToken>& token() const { return token_; }
  // The reflected type of this object (components and assets override it).
  virtual const TypeInfo* typeInfo() const { return nullptr; }

 private:
  std::shared_ptr<LifeToken> token_;
};

// A weak reference to an engine object: empty once the object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), token_(p ? static_cast<const Object*>(p)->token() : nullptr) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Was set to an object that has been destroyed since (an empty Ref is not expired).
  bool expired() const { return token_ && !token_->alive; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { ptr_ = nullptr; token_.reset(); }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace vantrel
