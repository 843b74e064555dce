#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace vantrel {

// Identifies a running resumable task; 0 is none.
struct TaskHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// What a suspended task waits for.
struct TaskWait {
  enum class Kind { None, NextFrame, Seconds, RealSeconds, Until, Task } kind = Kind::None;
  double duration = 0;            // seconds, for Seconds / RealSeconds
  std::function<bool()> until;    // for Until: resume once it returns true
  uint64_t task = 0;              // for Task: resume when that task has ended
};

// A resumable task: a C++20 coroutine owned by a behaviour. Start it with
// Behaviour-side `startTask(routine())`; its first step runs inside that call.
class Task {
 public:
  struct promise_type {
    TaskWait wait;
    std::exception_ptr error;  // what stopped the task, logged by the scheduler that resumed it
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Task() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  TaskWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// co_await nextFrame(): resume in the next frame's task phase.
inline detail::WaitAwaiter nextFrame() { return {{TaskWait::Kind::NextFrame, 0, {}, 0}}; }
// co_await waitSeconds(s): resume once s seconds of scaled time have passed (stands
// still while the time scale is 0).
inline detail::WaitAwaiter waitSeconds(float s) { return {{TaskWait::Kind::Seconds, s, {}, 0}}; }
// co_await waitRealSeconds(s): the same on unscaled time.
inline detail::WaitAwaiter waitRealSeconds(float s) { return {{TaskWait::Kind::RealSeconds, s, {}, 0}}; }
// co_await waitUntil(cond): resume in the first task phase where cond() is true.
inline detail::WaitAwaiter waitUntil(std::function<bool()> cond) {
  return {{TaskWait::Kind::Until, 0, std::move(cond), 0}};
}
inline detail::WaitAwaiter waitWhile(std::function<bool()> cond) {
  return waitUntil([c = std::move(cond)] { return !c(); });
}
// co_await waitFor(handle): resume once another task has ended.
inline detail::WaitAwaiter waitFor(TaskHandle t) { return {{TaskWait::Kind::Task, 0, {}, t.id}}; }

}  // namespace vantrel
