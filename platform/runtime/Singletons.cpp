/*
 * Draws each index from one atomic counter, so keys built on different threads get different
 * slots.
 */
#include "platform/runtime/Singletons.h"

#include <atomic>

namespace vantrel {

namespace {
size_t nextSingletonIndex() {
  static std::atomic<size_t> next{0};
  return next++;
}
}  // namespace

SingletonKey::SingletonKey() : index_(nextSingletonIndex()) {}

}  // namespace vantrel
