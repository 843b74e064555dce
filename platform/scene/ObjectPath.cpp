/*
 * Turns paths and names into objects. A path is cut at its first slash: the front part is compared
 * with root names and the remainder goes to Transform::find on that root. Roots may share a name,
 * so when the remainder leads nowhere the next root of that name is tried.
 */
#include "platform/scene/ObjectPath.h"

#include "platform/scene/GameObject.h"

namespace vantrel::objectpath {

namespace {

// Below `root`: the object `rest` names (the root itself when `rest` is empty).
GameObject* below(GameObject& root, std::string_view rest, bool hasRest) {
  if (!hasRest) return &root;
  Transform* t = root.transform().find(rest);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

TypedPath splitTyped(std::string_view text, bool pathRequired) {
  size_t colon = text.rfind(':');
  // The last colon decides: "A:B:C" gives the path "A:B" and the type "C".
  if (colon == std::string_view::npos || (pathRequired && colon == 0)) return {text, {}};
  return {text.substr(0, colon), text.substr(colon + 1)};
}

GameObject* findFromRoots(const std::vector<GameObject*>& roots, std::string_view path,
                          const std::function<bool(GameObject&)>& accept) {
  size_t slash = path.find('/');
  // Without a slash the length is npos, which takes the whole path as the root name.
  std::string_view rootName = path.substr(0, slash);
  bool hasRest = slash != std::string_view::npos;
  std::string_view rest = hasRest ? path.substr(slash + 1) : std::string_view();
  for (GameObject* r : roots) {
    if (r->name() != rootName) continue;
    GameObject* found = below(*r, rest, hasRest);
    // An object that `accept` refuses sends the search on to the next root of that name, not to
    // another match below this one.
    if (found && (!accept || accept(*found))) return found;
  }
  return nullptr;
}

GameObject* findNamed(const std::vector<GameObject*>& roots, std::string_view name) {
  // Held in a std::function because the lambda has to call itself by name.
  std::function<GameObject*(GameObject&)> walk = [&](GameObject& go) -> GameObject* {
    if (go.name() == name) return &go;
    for (Transform* c : go.transform().children())
      if (GameObject* found = walk(c->gameObject())) return found;
    return nullptr;
  };
  for (GameObject* r : roots)
    if (GameObject* found = walk(*r)) return found;
  return nullptr;
}

GameObject* RootIndex::find(std::string_view path) {
  if (!built_) {
    // Filled once, so roots added or renamed later are not noticed. Each list keeps the order of
    // `roots_`, which is a reference, so the caller's vector must outlive the index.
    for (GameObject* r : roots_) byName_[r->name()].push_back(r);
    built_ = true;
  }
  size_t slash = path.find('/');
  // The map's std::less<> lets it be searched with a string_view, without building a string.
  auto it = byName_.find(path.substr(0, slash));
  if (it == byName_.end()) return nullptr;
  bool hasRest = slash != std::string_view::npos;
  std::string_view rest = hasRest ? path.substr(slash + 1) : std::string_view();
  for (GameObject* r : it->second)
    if (GameObject* found = below(*r, rest, hasRest)) return found;
  return nullptr;
}

}  // namespace vantrel::objectpath
