/*
 * Keeps a scene object's name, tag, components and active state, and tells the engine about the
 * changes it has to follow. Components enter through attach, which indexes each one but announces
 * it to the lifecycle only when the object's scene is live. The active state in the hierarchy is a
 * cached value that refreshActiveInHierarchy pushes down the transform tree, so it is current only
 * after that has run.
 */
#include "platform/scene/GameObject.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/EngineCalls.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TagIndex.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(GameObject)

void GameObject::reflect(TypeBuilder<GameObject>& t) {
  t.property<std::string>("name", [](const GameObject& g) { return g.name(); },
                          [](GameObject& g, std::string v) { g.setName(std::move(v)); });
  t.property<std::string>("tag", [](const GameObject& g) { return g.tag(); },
                          [](GameObject& g, std::string v) { g.setTag(std::move(v)); });
  t.property<int>("layer", [](const GameObject& g) { return g.layer(); }, [](GameObject& g, int v) { g.setLayer(v); });
  t.property<bool>("activeSelf", [](const GameObject& g) { return g.activeSelf(); },
                   [](GameObject& g, bool v) { g.setActive(v); });
  t.readOnly<bool>("activeInHierarchy", [](const GameObject& g) { return g.activeInHierarchy(); });
  t.op("SetActive", &GameObject::SetActive);
}

namespace {
Object* firstComponent(GameObject& go, bool (*matches)(Object*), bool wantsTransform) {
  for (auto& c : go.components())
    if (matches(c.get())) return c.get();
  // The transform is a member of the object, not an entry in its component list, so it needs a
  // test of its own and comes last.
  return wantsTransform && matches(&go.transform()) ? &go.transform() : nullptr;
}
}  // namespace

Object* componentOfReference(Object* o, bool (*matches)(Object*), bool wantsTransform) {
  if (auto* go = dynamic_cast<GameObject*>(o)) return firstComponent(*go, matches, wantsTransform);
  // A reference to one component can resolve to a sibling, because the whole object it sits on is
  // searched.
  if (auto* c = dynamic_cast<Component*>(o)) return firstComponent(c->gameObject(), matches, wantsTransform);
  return nullptr;
}

Object* objectOfReference(Object* o) {
  auto* c = dynamic_cast<Component*>(o);
  return c ? &c->gameObject() : nullptr;
}

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
  transform_.gameObject_ = this;
}

GameObject::~GameObject() {
  if (TagIndex::listed(tag_)) engineObjectUntagged(*engine_, *this);
}

void GameObject::setName(std::string n) {
  if (n == name_) return;
  name_ = std::move(n);
  transform_.structureChanged();  // searches by name below an ancestor look again
}

void GameObject::setTag(std::string t) {
  if (t == tag_) return;
  if (TagIndex::listed(tag_)) engineObjectUntagged(*engine_, *this);
  tag_ = std::move(t);
  if (TagIndex::listed(tag_)) engineObjectTagged(*engine_, *this);
}

Component* GameObject::getComponent(const TypeInfo* type) const {
  if (!type) return nullptr;
  // Every object has a transform, so a request for the base Component type is answered with it,
  // whatever else is attached.
  if (type == typeOf<Transform>() || type == typeOf<Component>()) return const_cast<Transform*>(&transform_);
  for (auto& c : components_)
    if (c->typeInfo() && c->typeInfo()->isA(type)) return c.get();
  return nullptr;
}

Component* GameObject::addComponent(const TypeInfo* type) {
  // A type without a create function cannot be instantiated by reflection, and the caller gets
  // null.
  if (!type || !type->create) return nullptr;
  auto c = type->create();
  Component* raw = c.get();
  attach(std::move(c));
  return raw;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  // The owner is set before the engine calls below, since a component reaches its engine through
  // this pointer.
  c->gameObject_ = this;
  // Taken before the move, which leaves c null.
  Component& ref = *c;
  components_.push_back(std::move(c));
  engineComponentIndexed(*engine_, ref);
  if (scene_ && scene_->isLive()) engineComponentAttached(*engine_, ref);
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  // The old state is read before the refresh overwrites it, so the engine can tell a real change
  // from a flag flipped under an inactive parent.
  bool was = activeInHierarchy_;
  activeSelf_ = on;
  refreshActiveInHierarchy();
  if (scene_ && scene_->isLive()) engineObjectActiveChanged(*engine_, *this, was);
}

void GameObject::refreshActiveInHierarchy() {
  Transform* p = transform_.parent();
  // The parent's cached flag is read, so parents must be refreshed before children. With an
  // inactive parent, a child whose own flag is true still gets false.
  activeInHierarchy_ = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  for (Transform* child : transform_.children()) child->gameObject().refreshActiveInHierarchy();
}

}  // namespace vantrel
