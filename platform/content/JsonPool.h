#pragma once
// JSON documents for scene and prefab files whose nodes come from a memory pool owned by
// the document. A large scene file parses into tens of thousands of small nodes; drawing
// them from a pool makes their allocation and release a few large blocks instead of a
// heap operation each. Private to the engine layer's content loading.
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "platform/std/MemoryResource.h"

namespace vantrel::jsonpool {

// The resource that allocations on this thread draw from: the heap unless a Scope is active.
pmr::memory_resource*& current();

// Makes a pool the source of allocations on this thread while the scope lives.
class Scope {
 public:
  explicit Scope(pmr::memory_resource* r) : saved_(current()) { current() = r; }
  ~Scope() { current() = saved_; }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  pmr::memory_resource* saved_;
};

// A stateless allocator whose blocks remember the resource they came from, so nodes from a
// pool and nodes from the heap (copies made later) can live in one tree and are each
// released to their own source.
template <class T>
struct Allocator {
  using value_type = T;
  static constexpr std::size_t kAlign = alignof(std::max_align_t);
  static constexpr std::size_t kHeader = kAlign;

  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) {}

  T* allocate(std::size_t n) {
    pmr::memory_resource* r = current();
    void* raw = r->allocate(kHeader + n * sizeof(T), kAlign);
    *static_cast<pmr::memory_resource**>(raw) = r;
    return reinterpret_cast<T*>(static_cast<char*>(raw) + kHeader);
  }
  void deallocate(T* p, std::size_t n) {
    char* raw = reinterpret_cast<char*>(p) - kHeader;
    auto* r = *reinterpret_cast<pmr::memory_resource**>(raw);
    r->deallocate(raw, kHeader + n * sizeof(T), kAlign);
  }
  template <class U>
  bool operator==(const Allocator<U>&) const {
    return true;
  }
};

}  // namespace vantrel::jsonpool

namespace vantrel {

using PooledJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, double,
                                        jsonpool::Allocator>;

}  // namespace vantrel
