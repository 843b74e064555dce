/*
 * Owns the objects of a scene in one flat list and keeps a separate list of plain pointers to the
 * roots. The tree itself lives in the transforms, so moving or erasing a subtree first collects it
 * from there and then transfers or frees the objects one by one. An object's scene pointer, its
 * owning list and its place among the roots have to change together.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace vantrel {

Scene::~Scene() { clear(); }

GameObject* Scene::createObject(Engine& engine, std::string name) {
  auto go = std::make_unique<GameObject>(engine, std::move(name));
  GameObject* raw = go.get();
  raw->scene_ = this;
  objects_.push_back(std::move(go));
  roots_.push_back(raw);
  return raw;
}

void Scene::addRoot(GameObject& go) { roots_.push_back(&go); }

void Scene::removeRoot(GameObject& go) {
  // Search from the back: the object being parented is usually the one just created.
  auto it = std::find(roots_.rbegin(), roots_.rend(), &go);
  // A reverse iterator's base is one element further on, hence the next: for B in A, B, C,
  // it.base() is C and std::next(it).base() is B.
  if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

// Gives up ownership only; the root list and the parent links stay as they were. Null means this
// scene does not own the object.
std::unique_ptr<GameObject> Scene::release(GameObject* go) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == go; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  objects_.erase(it);
  return owned;
}

void Scene::collectTree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* c : go.transform().children()) collectTree(c->gameObject(), out);
}

std::vector<GameObject*> Scene::allObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* root : roots_) collectTree(*root, out);
  return out;
}

void Scene::moveTree(GameObject& root, Scene& to) {
  if (&to == this) return;
  if (!root.transform().parent()) {
    auto it = std::find(roots_.rbegin(), roots_.rend(), &root);
    if (it != roots_.rend()) {
      roots_.erase(std::next(it).base());
      to.roots_.push_back(&root);
    }
  }
  std::vector<GameObject*> subtree;
  collectTree(root, subtree);
  for (GameObject* o : subtree) {
    std::unique_ptr<GameObject> owned = release(o);
    // An object that this scene does not own stays where it is and keeps its scene pointer.
    if (!owned) continue;
    to.objects_.push_back(std::move(owned));
    o->scene_ = &to;
  }
}

std::vector<GameObject*> Scene::moveAllTo(Scene& to) {
  std::vector<GameObject*> roots = std::move(roots_);
  roots_.clear();
  for (GameObject* root : roots) {
    to.roots_.push_back(root);
    moveTree(*root, to);  // a root no longer listed here: only its objects move
  }
  return roots;
}

void Scene::eraseTree(GameObject& root) {
  // Collected before anything is unlinked or freed, because the walk follows the live child lists.
  std::vector<GameObject*> subtree;
  collectTree(root, subtree);
  if (Transform* p = root.transform().parent()) {
    auto& list = p->children_;
    list.erase(std::remove(list.begin(), list.end(), &root.transform()), list.end());
    root.transform().parent_ = nullptr;
    root.transform().changed();
    p->structureChanged();
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &root), roots_.end());
  }
  // Each released pointer is discarded, which frees the object. Parents precede their children in
  // the list, so going backwards frees children first.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) release(*it);
}

void Scene::clear() {
  roots_.clear();
  while (!objects_.empty()) objects_.pop_back();  // children (created later) before parents
}

}  // namespace vantrel
