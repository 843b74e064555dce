#include "driving/LivesDisplay.h"

#include <algorithm>

#include "driving/DrivingUtil.h"
#include "driving/HudCameraScript.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(LivesDisplay)

void LivesDisplay::reflect(TypeBuilder<LivesDisplay>& t) {
  t.field("label", &LivesDisplay::label);
  t.field("flash", &LivesDisplay::flash);
  t.field("prefix", &LivesDisplay::prefix);
  t.field("cueTime", &LivesDisplay::cueTime);
}

std::string LivesDisplay::textFor(const std::string& prefix, int lives) {
  return prefix + std::to_string(std::max(0, lives));
}

HudCameraScript* LivesDisplay::hud() {
  if (!hud_) {
    if (GameObject* h = engine().find("Hud Camera")) hud_ = h->getComponent<HudCameraScript>();
  }
  return hud_.get();
}

void LivesDisplay::start() {
  if (GameObject* l = label.get()) baseScale_ = l->transform().localScale();
  driving::show(flash.get(), false);
  // The count is read in the first frame: the HUD sets the level's lives in its own start.
  shown_ = -1;
}

void LivesDisplay::update() {
  HudCameraScript* h = hud();
  if (!h) return;
  const float dt = engine().time().deltaTime;
  if (h->lifes != shown_) {
    // A life lost starts the cue; a count set by the level's start only updates the text.
    if (shown_ >= 0 && h->lifes < shown_) cueLeft_ = cueTime;
    shown_ = h->lifes;
    driving::setLabel(label.get(), textFor(prefix, shown_));
  }
  if (cueLeft_ > 0) {
    cueLeft_ -= dt;
    const float k = std::clamp(cueLeft_ / std::max(cueTime, 1e-3f), 0.0f, 1.0f);
    GameObject* f = flash.get();
    driving::show(f, cueLeft_ > 0);
    if (f)
      if (auto* sr = f->getComponent<SpriteRenderer>()) sr->color.a = 0.45f * k;
    if (GameObject* l = label.get()) {
      const float s = 1 + 0.5f * k;
      l->transform().setLocalScale(Vector3(baseScale_.x * s, baseScale_.y * s, baseScale_.z));
    }
  } else if (GameObject* l = label.get()) {
    l->transform().setLocalScale(baseScale_);
  }
}

}  // namespace vantrel
