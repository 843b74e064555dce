/*
 * Gives containers a replaceable source of memory under one set of names, whichever implementation
 * is chosen. In the fallback, a polymorphic_allocator forwards each request to the memory_resource
 * it points to, which is either the heap or a monotonic buffer that carves pieces from larger
 * blocks. Allocators do not own their resource, so it has to outlive the containers using it.
 */
#pragma once
// Polymorphic memory resources as vantrel::pmr: the standard library's where it has them,
// and otherwise (libc++ 13, the web build's) a small set of our own with the same interface:
// memory_resource, new_delete_resource, get_default_resource, monotonic_buffer_resource,
// polymorphic_allocator and vector.
#if __has_include(<memory_resource>)
#include <memory_resource>
#include <vector>

namespace vantrel::pmr {
using std::pmr::get_default_resource;
using std::pmr::memory_resource;
using std::pmr::monotonic_buffer_resource;
using std::pmr::new_delete_resource;
using std::pmr::polymorphic_allocator;
using std::pmr::vector;
}  // namespace vantrel::pmr
#else
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace vantrel::pmr {

class memory_resource {
 public:
  virtual ~memory_resource() = default;
  void* allocate(std::size_t bytes, std::size_t align = alignof(std::max_align_t)) { return do_allocate(bytes, align); }
  void deallocate(void* p, std::size_t bytes, std::size_t align = alignof(std::max_align_t)) {
    do_deallocate(p, bytes, align);
  }
  bool is_equal(const memory_resource& o) const noexcept { return do_is_equal(o); }

 private:
  virtual void* do_allocate(std::size_t bytes, std::size_t align) = 0;
  virtual void do_deallocate(void* p, std::size_t bytes, std::size_t align) = 0;
  virtual bool do_is_equal(const memory_resource& o) const noexcept = 0;
};

// Comparing addresses first spares the virtual call in the common case of one shared resource.
inline bool operator==(const memory_resource& a, const memory_resource& b) noexcept {
  return &a == &b || a.is_equal(b);
}

namespace detail {
class NewDeleteResource final : public memory_resource {
  void* do_allocate(std::size_t bytes, std::size_t align) override {
    // Memory from the aligned form of new must go back through the aligned form of delete with the
    // same alignment, so callers have to repeat the size and alignment they allocated with.
    return ::operator new(bytes, std::align_val_t(align));
  }
  void do_deallocate(void* p, std::size_t bytes, std::size_t align) override {
    ::operator delete(p, bytes, std::align_val_t(align));
  }
  bool do_is_equal(const memory_resource& o) const noexcept override { return this == &o; }
};
}  // namespace detail

inline memory_resource* new_delete_resource() noexcept {
  // One shared instance, built on the first call; do_is_equal() compares identity and relies on
  // there being just one.
  static detail::NewDeleteResource resource;
  return &resource;
}
// The default resource is always the heap here: nothing in the engine replaces it.
inline memory_resource* get_default_resource() noexcept { return new_delete_resource(); }

// Hands out memory from blocks that grow geometrically and releases it all at once when the
// resource goes; deallocate does nothing.
class monotonic_buffer_resource : public memory_resource {
 public:
  monotonic_buffer_resource() : monotonic_buffer_resource(1024) {}
  explicit monotonic_buffer_resource(std::size_t initial) : next_(std::max<std::size_t>(initial, 64)) {}
  // A copy would share the block list, and both destructors would then free it.
  monotonic_buffer_resource(const monotonic_buffer_resource&) = delete;
  monotonic_buffer_resource& operator=(const monotonic_buffer_resource&) = delete;
  ~monotonic_buffer_resource() override { release(); }

  // Invalidates everything handed out so far without running destructors of objects placed there.
  // The resource can be used again afterwards, and next_ keeps its grown size.
  void release() {
    while (head_) {
      Block* b = head_;
      // The link lives inside the block itself, so it is read before the block is freed.
      head_ = b->prev;
      ::operator delete(b);
    }
    cur_ = end_ = nullptr;
  }

 private:
  struct Block {
    Block* prev;
  };
  // Moves cur_ forward through the newest block and adds a block when the request does not fit.
  // What was left of the previous block stays unused until release().
  void* do_allocate(std::size_t bytes, std::size_t align) override {
    auto fits = [&](char* at) {
      auto p = reinterpret_cast<std::uintptr_t>(at);
      // Rounds up to a multiple of align, which must be a power of two: address 1001 with align 8
      // gives 1008.
      std::uintptr_t aligned = (p + align - 1) & ~(std::uintptr_t(align) - 1);
      return at && aligned + bytes <= reinterpret_cast<std::uintptr_t>(end_) ? reinterpret_cast<char*>(aligned) : nullptr;
    };
    char* p = fits(cur_);
    if (!p) {
      // Room for the header and the worst padding is included, so the second fits() succeeds. With
      // 8-byte pointers and next_ at 1024, a request for 2000 bytes at align 16 needs 2024, so the
      // block gets 2024 bytes and next_ becomes 4048.
      std::size_t size = std::max(next_, bytes + align + sizeof(Block));
      next_ = size * 2;
      auto* b = static_cast<Block*>(::operator new(size));
      b->prev = head_;
      head_ = b;
      cur_ = reinterpret_cast<char*>(b) + sizeof(Block);
      end_ = reinterpret_cast<char*>(b) + size;
      p = fits(cur_);
    }
    cur_ = p + bytes;
    return p;
  }
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const memory_resource& o) const noexcept override { return this == &o; }

  Block* head_ = nullptr;
  char* cur_ = nullptr;
  char* end_ = nullptr;
  std::size_t next_;
};

template <class T>
class polymorphic_allocator {
 public:
  using value_type = T;
  polymorphic_allocator() noexcept : r_(get_default_resource()) {}
  // Left implicit so that a resource pointer can be passed directly to a container's constructor.
  polymorphic_allocator(memory_resource* r) noexcept : r_(r) {}
  template <class U>
  polymorphic_allocator(const polymorphic_allocator<U>& o) noexcept : r_(o.resource()) {}
  T* allocate(std::size_t n) { return static_cast<T*>(r_->allocate(n * sizeof(T), alignof(T))); }
  void deallocate(T* p, std::size_t n) { r_->deallocate(p, n * sizeof(T), alignof(T)); }
  memory_resource* resource() const noexcept { return r_; }
  // Copies of containers take the heap, as std::pmr's do.
  polymorphic_allocator select_on_container_copy_construction() const { return {}; }
  // Equal means that either allocator can free the other's memory, which lets a container take
  // over a buffer on move assignment instead of moving its elements.
  template <class U>
  bool operator==(const polymorphic_allocator<U>& o) const noexcept { return *r_ == *o.resource(); }

 private:
  memory_resource* r_;
};

template <class T>
using vector = std::vector<T, polymorphic_allocator<T>>;

}  // namespace vantrel::pmr
#endif
