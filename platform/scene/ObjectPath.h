#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class GameObject;

// The one object-path resolver: how the engine's look-ups, the scene loader and the
// scenario runner turn "Root/Child/Leaf" or "Name" into an object.
namespace objectpath {

// "Path:Type" split at its last colon. With `pathRequired`, a leading colon is part of the
// path (":x" names an object, not the type x of an empty path).
struct TypedPath {
  std::string_view path;
  std::string_view typeName;  // empty without a ":Type"
};
TypedPath splitTyped(std::string_view text, bool pathRequired);

// "Root/Rest" among `roots` in order: the first root named Root below which Rest names an
// object that `accept` takes (null: any). Without a slash: the first root of that name.
GameObject* findFromRoots(const std::vector<GameObject*>& roots, std::string_view path,
                          const std::function<bool(GameObject&)>& accept = nullptr);

// A name anywhere in the trees of `roots`, depth-first in load order.
GameObject* findNamed(const std::vector<GameObject*>& roots, std::string_view name);

// The same path look-up over a fixed set of roots, indexed by name on first use: resolving
// many references in one large scene stays linear.
class RootIndex {
 public:
  explicit RootIndex(const std::vector<GameObject*>& roots) : roots_(roots) {}
  GameObject* find(std::string_view path);

 private:
  const std::vector<GameObject*>& roots_;
  std::map<std::string, std::vector<GameObject*>, std::less<>> byName_;
  bool built_ = false;
};

}  // namespace objectpath
}  // namespace vantrel
