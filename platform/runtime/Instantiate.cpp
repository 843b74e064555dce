/*
 * Clones an object tree. copyTree builds the copy depth first, keeping each object switched off
 * while its components are added and their fields filled, and instantiate switches the root on at
 * the end. Creation calls therefore run over a tree that is already complete, not while it is
 * being built.
 */
#include "platform/runtime/Instantiate.h"

#include "platform/reflect/Invoke.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"

namespace vantrel {
namespace {

bool copiedKind(Kind k) { return k != Kind::Array && k != Kind::Record && k != Kind::Event && k != Kind::None; }

void copyFields(Component& from, Component& to) {
  // Walks from the component's own type up through its bases, so inherited fields are copied as
  // well. A level with no owner pointer on either side is skipped.
  for (const TypeInfo* t = from.typeInfo(); t; t = t->base) {
    void* src = fieldOwnerPointer(from, *t);
    void* dst = fieldOwnerPointer(to, *t);
    if (!src || !dst) continue;
    for (const FieldInfo& f : t->fields)
      if (f.isPublic && !f.readOnly && f.type && copiedKind(f.type->kind)) f.set(dst, f.get(src), nullptr);
  }
}

// Builds the copy inactive, so that every component has its fields before it wakes.
GameObject* copyTree(Engine& engine, const GameObject& original, Transform* parent) {
  GameObject* copy = engine.createObject(original.name());
  copy->setActive(false);
  copy->setTag(original.tag());
  copy->setLayer(original.layer());
  if (parent) copy->transform().setParent(parent, false);
  const Transform& ot = original.transform();
  copy->transform().setLocalPosition(ot.localPosition());
  copy->transform().setLocalRotation(ot.localRotation());
  copy->transform().setLocalScale(ot.localScale());
  for (auto& c : original.components()) {
    if (!c->typeInfo()) continue;
    Component* added = copy->addComponent(c->typeInfo());
    if (!added) continue;
    copyFields(*c, *added);
    if (c->isBehaviour())
      static_cast<Behaviour*>(added)->setEnabled(static_cast<const Behaviour&>(*c).enabled());
  }
  for (Transform* child : ot.children()) {
    GameObject* sub = copyTree(engine, child->gameObject(), &copy->transform());
    // The child gets its own flag back here, yet it stays asleep because the copy above it is
    // still off.
    sub->setActive(child->gameObject().activeSelf());
  }
  return copy;
}

}  // namespace

GameObject* instantiate(const GameObject& original, Transform* parent) {
  GameObject* copy = copyTree(original.engine(), original, parent);
  copy->setActive(true);
  return copy;
}

}  // namespace vantrel
