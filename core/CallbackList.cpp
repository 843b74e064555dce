#include "core/CallbackList.h"

namespace vantrel {

void CallbackList::dispatch() const {
  if (entries_.empty()) return;
  // A copy, so that callbacks may change the list without touching this dispatch.
  const std::vector<Entry> snapshot = entries_;
  for (const Entry& e : snapshot)
    if (e.owner) e.call();
}

}  // namespace vantrel
