#include "platform/anim/Animator.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Animator)

void Animator::reflect(TypeBuilder<Animator>& t) {
  t.field("controller", &Animator::controller);
  t.field("speed", &Animator::speed);
  t.field("applyRootMotion", &Animator::applyRootMotion);
  t.readOnly<std::string>("currentState", [](const Animator& a) { return a.currentState(); });
  t.op("SetTrigger", &Animator::setTrigger);
  t.op("ResetTrigger", &Animator::resetTrigger);
  t.op("Play", &Animator::play);
}

Value Animator::parameter(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? Value() : it->second;
}

bool Animator::getBool(const std::string& name) const {
  Value v = parameter(name);
  return v.kind() == Kind::Bool && v.asBool();
}

int Animator::getInteger(const std::string& name) const {
  Value v = parameter(name);
  return v.kind() == Kind::Int ? v.asInt() : 0;
}

float Animator::getFloat(const std::string& name) const {
  Value v = parameter(name);
  return v.kind() == Kind::Float ? v.asFloat() : 0.0f;
}

}  // namespace vantrel
