/*
 * Groups components into one bucket per dynamic type and remembers, for each queried type, which
 * buckets match. Every listed component stores its own bucket and slot, so removal needs no
 * search, but those numbers must always agree with the lists. Buckets are never dropped, which
 * keeps the indexes cached by queries valid after a bucket empties.
 */
#include "platform/scene/ComponentIndex.h"

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace vantrel {

void ComponentIndex::add(Component& c) {
  if (c.indexBucket_ >= 0) return;
  auto [it, fresh] = bucketOf_.try_emplace(std::type_index(typeid(c)), buckets_.size());
  if (fresh) buckets_.push_back(Bucket{&c, c.typeInfo(), {}});
  Bucket& b = buckets_[it->second];
  if (!b.sample) b.sample = &c;
  c.indexBucket_ = static_cast<int>(it->second);
  c.indexSlot_ = static_cast<int>(b.items.size());
  b.items.push_back(&c);
}

void ComponentIndex::remove(Component& c) {
  if (c.indexBucket_ < 0) return;
  Bucket& b = buckets_[static_cast<size_t>(c.indexBucket_)];
  size_t slot = static_cast<size_t>(c.indexSlot_);
  if (slot < b.items.size() && b.items[slot] == &c) {
    // The last item fills the gap and takes over its slot number: removing A from A, B, C leaves
    // C, B with C at slot 0.
    b.items[slot] = b.items.back();
    b.items[slot]->indexSlot_ = static_cast<int>(slot);
    b.items.pop_back();
  }
  // The sample only answers type tests: it must stay a live object of the bucket's type.
  if (b.sample == &c) b.sample = b.items.empty() ? nullptr : b.items.front();
  c.indexBucket_ = c.indexSlot_ = -1;
}

const std::vector<size_t>& ComponentIndex::bucketsMatching(std::type_index key, bool (*matches)(const Component*)) const {
  // The cache is keyed by the type alone, so a key must come with an equivalent test on every
  // call.
  Query& q = queries_[key];
  // A bucket that emptied has no member to test; it is tried again once it has one.
  for (size_t i = 0; i < q.untested.size();) {
    const Bucket& b = buckets_[q.untested[i]];
    if (!b.sample) { ++i; continue; }
    if (matches(b.sample)) q.matches.push_back(q.untested[i]);
    q.untested[i] = q.untested.back();
    q.untested.pop_back();
  }
  // With seen at 3 and five buckets, only buckets 3 and 4 are looked at here.
  for (; q.seen < buckets_.size(); ++q.seen) {
    const Bucket& b = buckets_[q.seen];
    if (!b.sample) q.untested.push_back(q.seen);
    else if (matches(b.sample)) q.matches.push_back(q.seen);
  }
  return q.matches;
}

void ComponentIndex::collect(const TypeInfo* type, std::vector<Component*>& out) const {
  for (const Bucket& b : buckets_)
    if (!b.items.empty() && b.info && b.info->isA(type)) out.insert(out.end(), b.items.begin(), b.items.end());
}

}  // namespace vantrel
