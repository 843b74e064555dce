#pragma once
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace vantrel {

// How many entries of a volume's tag list name the object's tag exactly. Volumes act
// once per matching entry, so a tag listed twice acts twice.
inline int matchingTagCount(const std::vector<std::string>& tags, const GameObject& go) {
  int n = 0;
  for (const std::string& t : tags) n += go.compareTag(t) ? 1 : 0;
  return n;
}

}  // namespace vantrel
