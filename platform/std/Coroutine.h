/*
 * Supplies the coroutine types in namespace std, falling back to thin wrappers over compiler
 * builtins. A handle is a bare pointer to the coroutine frame: copying it copies no state, and
 * letting it go frees nothing, so some owner has to call destroy().
 */
#pragma once
// The C++20 coroutine library types. Standard libraries that ship <coroutine> provide them;
// libc++ 13 (the web build's) does not, though its compiler (clang 14) has the coroutine
// builtins, so this header defines the few types the engine's tasks use on top of them.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <cstddef>
#include <memory>
#include <type_traits>

namespace std {

template <class R, class... Args>
struct coroutine_traits {};
template <class R, class... Args>
  requires requires { typename R::promise_type; }
// Only a return type with a nested promise_type matches here; for others the empty primary
// template leaves the compiler without a promise type.
struct coroutine_traits<R, Args...> {
  using promise_type = typename R::promise_type;
};

template <class Promise = void>
struct coroutine_handle;

template <>
struct coroutine_handle<void> {
  constexpr coroutine_handle() noexcept = default;
  constexpr coroutine_handle(nullptr_t) noexcept {}
  static constexpr coroutine_handle from_address(void* addr) noexcept {
    coroutine_handle h;
    h.ptr_ = addr;
    return h;
  }
  constexpr void* address() const noexcept { return ptr_; }
  constexpr explicit operator bool() const noexcept { return ptr_ != nullptr; }
  // Meaningful only while the coroutine is suspended.
  bool done() const { return __builtin_coro_done(ptr_); }
  void operator()() const { resume(); }
  void resume() const { __builtin_coro_resume(ptr_); }
  // Frees the frame, which leaves every other copy of this handle dangling.
  void destroy() const { __builtin_coro_destroy(ptr_); }

 protected:
  void* ptr_ = nullptr;
};

// Adds no data to the base, so converting to coroutine_handle<> keeps the same frame pointer.
template <class Promise>
struct coroutine_handle : coroutine_handle<> {
  constexpr coroutine_handle() noexcept = default;
  constexpr coroutine_handle(nullptr_t) noexcept {}
  static coroutine_handle from_promise(Promise& p) noexcept {
    coroutine_handle h;
    // The last argument gives the direction: true goes from promise to frame, false in promise()
    // goes back. Both must pass the same alignment, since it decides the offset between the two.
    h.ptr_ = __builtin_coro_promise(std::addressof(p), alignof(Promise), true);
    return h;
  }
  static constexpr coroutine_handle from_address(void* addr) noexcept {
    coroutine_handle h;
    h.ptr_ = addr;
    return h;
  }
  Promise& promise() const { return *static_cast<Promise*>(__builtin_coro_promise(ptr_, alignof(Promise), false)); }
};

constexpr bool operator==(coroutine_handle<> a, coroutine_handle<> b) noexcept { return a.address() == b.address(); }

struct suspend_always {
  constexpr bool await_ready() const noexcept { return false; }
  constexpr void await_suspend(coroutine_handle<>) const noexcept {}
  constexpr void await_resume() const noexcept {}
};
struct suspend_never {
  constexpr bool await_ready() const noexcept { return true; }
  constexpr void await_suspend(coroutine_handle<>) const noexcept {}
  constexpr void await_resume() const noexcept {}
};

}  // namespace std
#endif
