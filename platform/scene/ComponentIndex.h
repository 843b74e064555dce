#pragma once
#include <cstddef>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace vantrel {

class Component;
class TypeInfo;

// Every component attached to an object of one engine, listed by its dynamic type, so a
// search by type visits the components of the matching types only, not every object.
// A component joins when it is attached and leaves when it is freed; the lists are in no
// particular order (the engine's look-ups put their results in load order).
class ComponentIndex {
 public:
  ComponentIndex() = default;
  ComponentIndex(const ComponentIndex&) = delete;
  ComponentIndex& operator=(const ComponentIndex&) = delete;

  void add(Component& c);
  void remove(Component& c);

  // Appends every listed component that is a T (by dynamic_cast: interfaces work too).
  template <class T>
  void collect(std::vector<Component*>& out) const {
    for (size_t b : bucketsMatching(typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }))
      out.insert(out.end(), buckets_[b].items.begin(), buckets_[b].items.end());
  }
  // Appends every listed component whose reflected type is `type` or derives from it.
  void collect(const TypeInfo* type, std::vector<Component*>& out) const;

 private:
  struct Bucket {
    const Component* sample = nullptr;  // a live member for the type test; null while empty
    const TypeInfo* info = nullptr;
    std::vector<Component*> items;
  };
  struct Query {
    size_t seen = 0;  // buckets tested so far (buckets are only ever appended)
    std::vector<size_t> matches;
    std::vector<size_t> untested;  // buckets that were empty when they were reached
  };
  const std::vector<size_t>& bucketsMatching(std::type_index key, bool (*matches)(const Component*)) const;

  std::vector<Bucket> buckets_;
  std::unordered_map<std::type_index, size_t> bucketOf_;
  mutable std::unordered_map<std::type_index, Query> queries_;
};

}  // namespace vantrel
