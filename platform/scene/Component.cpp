/*
 * Connects a component to its engine through the owning object, and reports to that engine when an
 * indexed component is freed or a behaviour's enabled flag flips.
 */
#include "platform/scene/Component.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/EngineCalls.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

const TypeInfo* Component::typeInfo() const { return typeOf<Component>(); }
void Component::reflect(TypeBuilder<Component>&) {}

Component::~Component() {
  // The dynamic type is plain Component by now, so the index has to find the entry by its stored
  // bucket and slot, not by typeid.
  if (indexBucket_ >= 0 && gameObject_) engineComponentFreed(gameObject_->engine(), *this);
}

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
const std::string& Component::name() const { return gameObject_->name(); }

VANTREL_DEFINE_TYPE(Behaviour)

void Behaviour::reflect(TypeBuilder<Behaviour>& t) {
  t.property<bool>("enabled", [](const Behaviour& b) { return b.enabled(); },
                   [](Behaviour& b, bool v) { b.setEnabled(v); });
}

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  engineBehaviourEnabledChanged(engine(), *this);
}

}  // namespace vantrel
