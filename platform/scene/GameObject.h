#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/reflect/TypeMacros.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace vantrel {

class Scene;

// A scene object: name, tag, layer, active flag, transform and components.
class GameObject final : public Object {
  VANTREL_TYPE(GameObject, void)
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n);
  const std::string& tag() const { return tag_; }
  void setTag(std::string t);
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Sets the own active flag; objects that become active get their creation and enable
  // calls, those that become inactive their disable calls, and their tasks stop.
  void setActive(bool on);
  void SetActive(bool on) { setActive(on); }  // the name scene events use

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  Engine& engine() const { return *engine_; }
  bool destroyPending() const { return destroyPending_; }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* getComponent(const TypeInfo* type) const;
  template <class T>
  T* getComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
      return const_cast<Transform*>(&transform_);
    } else {
      for (auto& c : components_)
        if (auto* p = as<T>(c.get())) return p;
      return nullptr;
    }
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* p = as<T>(c.get())) out.push_back(p);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;

  // Adds a component; on a live active object it gets its creation and enable calls at once.
  template <class T>
  T* addComponent() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    // The flags depend on the static type T, which is lost once the component is held as a
    // Component, and they must be set before attach, which may already tell the lifecycle.
    if constexpr (std::is_base_of_v<Behaviour, T>) markCallbacks<T>(*raw);
    attach(std::move(c));
    // The object keeps ownership; the caller gets a plain pointer.
    return raw;
  }
  Component* addComponent(const TypeInfo* type);

 private:
  // The component as a T, or null: dynamic_cast, except for a final component type, which
  // nothing derives from, so the component is one exactly when its dynamic type is T. That
  // compares two type ids instead of walking the class hierarchy, which is what most look-ups
  // of a frame (bodies, animators, cameras) cost.
  template <class T>
  static T* as(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }
  friend class Engine;
  friend class SceneLifecycle;
  friend class Scene;
  friend class Transform;
  void attach(std::unique_ptr<Component> c);
  void refreshActiveInHierarchy();

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Cached result of activeSelf_ and the parent's own cached value. An object with activeSelf_
  // true under an inactive parent has false here.
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  // Not owned; null until a Scene creates or takes over the object.
  Scene* scene_ = nullptr;
  // Declared before components_, so it is destroyed after them and is still there while component
  // destructors run.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because Component.h knows GameObject only by a forward declaration.
template <class T>
T* Component::getComponent() const {
  return gameObject_->getComponent<T>();
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  // Objects below an inactive one are inactive in the hierarchy too, so the whole branch can be
  // skipped.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* p = getComponent<T>()) return p;
  // Depth-first: with children B and C, everything below B is tried before C itself.
  for (Transform* child : transform_.children())
    if (auto* p = child->gameObject().getComponentInChildren<T>(includeInactive)) return p;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  // Own components come first, then each child's subtree, so the first element is what
  // getComponentInChildren would return.
  for (T* p : getComponents<T>()) out.push_back(p);
  for (Transform* child : transform_.children())
    for (T* p : child->gameObject().getComponentsInChildren<T>(includeInactive)) out.push_back(p);
  return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
  // Starts at this object, so its own component wins over an ancestor's. Active state plays no
  // part.
  for (const Transform* t = &transform_; t; t = t->parent())
    if (auto* p = t->gameObject().getComponent<T>()) return p;
  return nullptr;
}

}  // namespace vantrel
