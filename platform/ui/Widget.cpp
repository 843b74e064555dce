#include "platform/ui/Widget.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/WidgetGroup.h"

namespace vantrel {

namespace {

// Visits the enabled groups enclosing an object, nearest first, until the visitor
// returns false or a group asks to ignore the groups above its object.
template <class Visit>
void forEachEnclosingGroup(const GameObject& object, Visit visit) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    static const TypeInfo* const group = typeOf<WidgetGroup>();
    for (const auto& c : t->gameObject().components()) {  // by reflected type: no cast, no list
      const TypeInfo* type = c->typeInfo();
      if (!type || !type->isA(group)) continue;
      auto* g = static_cast<const WidgetGroup*>(c.get());
      if (!g->enabled()) continue;
      if (!visit(*g)) return;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

bool widgetUsable(const Component& control) {
  if (control.isBehaviour() && !static_cast<const Behaviour&>(control).enabled()) return false;
  const GameObject& go = control.gameObject();
  if (!go.activeInHierarchy()) return false;
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (t->gameObject().destroyPending()) return false;  // goes at the end of this frame
  bool usable = true;
  forEachEnclosingGroup(go, [&](const WidgetGroup& g) {
    usable = g.interactable;
    return usable;
  });
  return usable;
}

bool widgetReceivesTouches(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  bool blocks = true;
  forEachEnclosingGroup(object, [&](const WidgetGroup& g) {
    blocks = g.blocksTouches;
    return blocks;
  });
  return blocks;
}

float widgetAlpha(const GameObject& object) {
  float alpha = 1;
  forEachEnclosingGroup(object, [&](const WidgetGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

}  // namespace vantrel
