/*
 * Returns this thread's own resource pointer by reference, so a Scope can replace it.
 */
#include "platform/content/JsonPool.h"

namespace vantrel::jsonpool {

std::pmr::memory_resource*& current() {
  thread_local std::pmr::memory_resource* resource = std::pmr::new_delete_resource();
  return resource;
}

}  // namespace vantrel::jsonpool
