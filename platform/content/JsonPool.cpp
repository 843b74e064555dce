/*
 * Keeps one current memory resource per thread, starting with the heap.
 */
#include "platform/content/JsonPool.h"

namespace vantrel::jsonpool {

pmr::memory_resource*& current() {
  thread_local pmr::memory_resource* resource = pmr::new_delete_resource();
  return resource;
}

}  // namespace vantrel::jsonpool
