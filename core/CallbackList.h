#pragma once
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/object/Object.h"

namespace vantrel {

// An ordered list of (object, operation) pairs with no arguments and no result: the game
// manager's init, tick and fixed-tick lists.
//
// Adding a pair that is already present adds it again. Removing a pair takes out the
// matching entry added last; removing an absent pair changes nothing. Dispatch calls the
// entries in list order as the list stood when the dispatch began: entries added or removed
// by a callback take effect from the next dispatch. An entry whose object has been destroyed
// is skipped.
class CallbackList {
 public:
  template <class T>
  void add(T& object, void (T::*op)()) {
    static_assert(std::is_base_of_v<Object, T>, "callback owners are engine objects");
    entries_.push_back(Entry{Ref<Object>(&object), &object, keyOf(op), [p = &object, op] { (p->*op)(); }});
  }

  template <class T>
  void remove(T& object, void (T::*op)()) {
    const Key key = keyOf(op);
    for (size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i].identity == &object && entries_[i].key == key) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  template <class T>
  size_t count(const T& object, void (T::*op)()) const {
    const Key key = keyOf(op);
    size_t n = 0;
    for (auto& e : entries_) n += (e.identity == &object && e.key == key) ? 1 : 0;
    return n;
  }

  // The position of the first entry of the pair, or -1.
  template <class T>
  int indexOf(const T& object, void (T::*op)()) const {
    const Key key = keyOf(op);
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].identity == &object && entries_[i].key == key) return static_cast<int>(i);
    return -1;
  }

  void dispatch() const;
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  // A member-function pointer compared by its bytes: the same operation of the same class
  // always has the same representation.
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  template <class M>
  static Key keyOf(M op) {
    static_assert(sizeof(M) <= sizeof(Key));
    Key k{};
    std::memcpy(k.data(), &op, sizeof(M));
    return k;
  }
  struct Entry {
    Ref<Object> owner;
    const void* identity;
    Key key;
    std::function<void()> call;
  };
  std::vector<Entry> entries_;
};

}  // namespace vantrel
