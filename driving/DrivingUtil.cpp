/*
 * Holds the stateless helpers that the driving behaviours call for picking, labels, sprites, sound
 * and tweens. Picking is a chain: a pointer release gives a screen point, the camera turns it into
 * a ray, and the hit is reduced to the object that owns the collider. Most helpers that take an
 * object accept null and do nothing, so callers can pass unassigned references straight in.
 */
#include "driving/DrivingUtil.h"

#include <cmath>

#include "core/PrefKeys.h"
#include "driving/DriveScript.h"
#include "platform/assets/Assets.h"
#include "platform/math/NumberText.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextLabel.h"

namespace vantrel::driving {

std::optional<RaycastHit> rayFromCamera(Camera* camera, Vector2 screen) {
  if (!camera) return std::nullopt;
  Engine& engine = camera->engine();
  return Physics::of(engine).raycast(camera->screenPointToRay(screen));
}

GameObject* hitObject(const RaycastHit& hit) { return hit.collider ? &hit.collider->gameObject() : nullptr; }

GameObject* hitObject(const std::optional<RaycastHit>& hit) { return hit ? hitObject(*hit) : nullptr; }

GameObject* releasedOn(Engine& engine, Camera* camera) {
  // Null covers both no release this frame and a release over empty space; callers cannot tell
  // them apart.
  if (!engine.input().pointerUp()) return nullptr;
  return hitObject(rayFromCamera(camera, engine.input().pointerPosition()));
}

void show(GameObject* obj, bool on) {
  if (obj) obj->setActive(on);
}

void setLabel(GameObject* obj, const std::string& text) {
  if (!obj) return;
  if (auto* label = obj->getComponent<TextLabel>()) label->text = text;
}

Sprite* loadSprite(Engine& engine, const std::string& path) {
  return static_cast<Sprite*>(engine.assets().load(typeOf<Sprite>(), path));
}

void setSprite(GameObject* obj, Sprite* sprite) {
  if (!obj || !sprite) return;
  // The Image is tried only when there is no SpriteRenderer, so an object with both changes just
  // its renderer.
  if (auto* r = obj->getComponent<SpriteRenderer>()) r->sprite = sprite;
  else if (auto* img = obj->getComponent<Image>()) img->sprite = sprite;
}

std::string numberText(float v) {
  // The size limit keeps the cast within the range of long long, and the finite test keeps
  // infinities out of it. So 3.0 gives "3", while 2.5 goes to the shortest form.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
  return number_text::shortest(v);
}

void applySoundSetting(Engine& engine) {
  const int sound = PrefKeys::getInt(engine.prefs(), PrefKeys::sound);
  if (sound == 1) engine.audio().listenerVolume = 0;
  else if (sound == 0) engine.audio().listenerVolume = 1;
}

DriveScript* driveScriptOf(GameObject* obj) { return obj ? obj->getComponent<DriveScript>() : nullptr; }

void moveAxis(GameObject* obj, char axis, float value, float time, float delay, EaseType ease) {
  if (!obj) return;
  TweenArgs a;
  // Any axis letter other than 'x' or 'y' sets z.
  if (axis == 'x') a.x = value;
  else if (axis == 'y') a.y = value;
  else a.z = value;
  a.time = time;
  a.delay = delay;
  a.easeType = ease;
  Tween::moveTo(*obj, a);
}

void scaleXY(GameObject* obj, float value, float time, float delay, EaseType ease, const char* onComplete,
             GameObject* onCompleteTarget) {
  if (!obj) return;
  TweenArgs a;
  a.x = value;
  a.y = value;
  a.time = time;
  a.delay = delay;
  a.easeType = ease;
  // The target is handed over only along with a callback name; alone it is ignored.
  if (onComplete) {
    a.onComplete = onComplete;
    a.onCompleteTarget = onCompleteTarget;
  }
  Tween::scaleTo(*obj, a);
}

}  // namespace vantrel::driving
