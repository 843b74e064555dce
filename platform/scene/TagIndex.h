#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantrel {

class GameObject;

// The objects of one engine that carry a tag other than "Untagged", by tag, so that a
// look-up by tag visits the objects with that tag only, not every object. An object joins
// when it is given such a tag and leaves when its tag changes or it is freed; the lists are
// in no particular order (the engine's look-ups put their results in load order).
class TagIndex {
 public:
  TagIndex() = default;
  TagIndex(const TagIndex&) = delete;
  TagIndex& operator=(const TagIndex&) = delete;

  // Whether objects with this tag are listed: every tag but "Untagged", which most objects
  // keep (a look-up of it walks the objects instead).
  static bool listed(std::string_view tag) { return tag != "Untagged"; }

  void add(GameObject& go);     // under its tag
  void remove(GameObject& go);  // from under its tag

  // The objects tagged `tag`: empty when none is (a tag that is listed).
  const std::vector<GameObject*>& tagged(std::string_view tag) const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>> lists_;
};

}  // namespace vantrel
