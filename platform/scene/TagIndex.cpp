/*
 * Files objects in one list per tag. Removal looks under the tag the object carries at that
 * moment, so it has to run before the tag is changed.
 */
#include "platform/scene/TagIndex.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace vantrel {

void TagIndex::add(GameObject& go) {
  auto it = lists_.find(std::string_view(go.tag()));
  if (it == lists_.end()) it = lists_.emplace(go.tag(), std::vector<GameObject*>{}).first;
  it->second.push_back(&go);
}

void TagIndex::remove(GameObject& go) {
  auto it = lists_.find(std::string_view(go.tag()));
  if (it == lists_.end()) return;
  std::vector<GameObject*>& list = it->second;
  auto at = std::find(list.begin(), list.end(), &go);
  if (at == list.end()) return;
  *at = list.back();
  // The last entry has already filled the gap, so nothing else shifts.
  list.pop_back();
}

const std::vector<GameObject*>& TagIndex::tagged(std::string_view tag) const {
  static const std::vector<GameObject*> none;
  auto it = lists_.find(tag);
  return it == lists_.end() ? none : it->second;
}

}  // namespace vantrel
